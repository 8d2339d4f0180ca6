/*
 * Turns chords and short melody strings into a Sound, which is a list of voices with start times
 * and lengths in seconds. Both compose() functions walk the music in bars of four beats and let
 * harmony(), melody() and drumsFor() append their voices for each bar. Pitches are worked out as
 * note numbers by tone() and pass through SoundRecipes::midi() when a voice is made. The first
 * compose() takes a plain run of chords with an optional closing chord, the second a form made of
 * repeated sections.
 */
#include "composer.h"

#include "sound_recipes.h"

namespace {
constexpr double kPadRelease = 0.15;
}  // namespace

// Index 0 to 2 is the triad, 3 the root an octave up and 4 the third above that. On root 60, index
// 1 gives 64 in major and 63 in minor. The index must not be negative; from 5 on it wraps back to
// the root.
int Composer::tone(const Chord& c, int index) {
    const int major[5] = {0, 4, 7, 12, 16}, minor[5] = {0, 3, 7, 12, 15};
    return c.root + (c.minor ? minor[index % 5] : major[index % 5]);
}

// Beats one and three get the sine hit, two and four the noise hit. Short noise ticks fall on
// every half beat, on the beat to the left and between beats to the right; at 120 bpm they are
// 0.25 seconds apart.
void Composer::drumsFor(Sound& design, double barStart, double beat) {
    for (int b = 0; b < 4; ++b) {
        double t = barStart + b * beat;
        if (b % 2 == 0) {
            design.voices.push_back({Wave::Sine, t, 0.18, 120, 45, 0.9, 0.002, 14, 0.02, 0, 0, 0, 0});
        } else {
            design.voices.push_back(
                {Wave::Noise, t, 0.14, 0, 0, 0.35, 0.002, 22, 0.02, 0, 0, 6000, 1200, 0.15});
        }
        for (int half = 0; half < 2; ++half) {
            design.voices.push_back({Wave::Noise, t + half * beat / 2, 0.04, 0, 0, 0.12, 0.001, 60, 0.01, 0,
                                     0, 0, 7000, half ? 0.5 : -0.5});
        }
    }
}

Voice Composer::lead(const Song& song, double start, double length, int note, double decay, double release) {
    return {song.lead, start,   length,      SoundRecipes::midi(note),  0,    0.28, 0.01,
            decay,     release, song.leadFm, song.leadFm > 0 ? 1.5 : 0, 3500, 0,    0.2};
}

// A soft pad on the chord and a bass on beats one and three.
void Composer::harmony(Sound& out, const Chord& c, double start, double beat) {
    for (int k = 0; k < 3; ++k) {
        // The pad spread across, low note left, high note right; its release rings over the bar
        // line into the next chord's attack, so the harmony never drops out between bars.
        out.voices.push_back({Wave::Sine, start, beat * 4 + kPadRelease, SoundRecipes::midi(tone(c, k)), 0,
                              0.09, 0.08, 0.4, kPadRelease, 0, 0, 0, 0, (k - 1) * 0.8});
    }
    // The root goes down an octave, and each note is 1.8 beats long, a little short of the next
    // one two beats later.
    for (int b = 0; b < 4; b += 2) {
        out.voices.push_back({Wave::Triangle, start + b * beat, beat * 1.8, SoundRecipes::midi(c.root - 12),
                              0, 0.35, 0.01, 1.2, 0.05, 0, 0, 900, 0});
    }
}

// Each character is one step, and '0' to '4' choose a tone of the current chord, so the same
// string follows the harmony as it changes. Any other character is a rest, and characters past the
// eighth are ignored. Notes last 1.6 steps and so overlap the next.
void Composer::melody(Sound& out, const Song& song, const Chord& c, double start, double step) {
    for (int s = 0; s < 8 && s < int(song.melody.size()); ++s) {
        char ch = song.melody[size_t(s)];
        if (ch >= '0' && ch <= '4')
            out.voices.push_back(lead(song, start + s * step, step * 1.6, tone(c, ch - '0') + 12, 3, 0.05));
    }
}

Sound Composer::compose(const Song& song) {
    double beat = 60.0 / song.bpm, bar = beat * 4;
    Sound out;
    out.loudness = kMusicLoudness;
    out.loop = !song.ending;
    out.stereo = true;
    // Four chords at 120 bpm take 8 seconds; an ending adds one bar, making 10, and turns looping
    // off.
    out.seconds = bar * double(song.chords.size()) + (song.ending ? bar : 0);
    out.gain = 0.8;
    for (size_t i = 0; i < song.chords.size(); ++i) {
        double start = bar * double(i);
        harmony(out, song.chords[i], start, beat);
        melody(out, song, song.chords[i], start, beat / 2);
        if (song.drums) drumsFor(out, start, beat);
    }
    // The closing chord fills the added bar, built on the last chord, so a song with an ending
    // needs at least one chord.
    if (song.ending) {
        for (int k = 0; k < 4; ++k) {
            out.voices.push_back(
                lead(song, out.seconds - bar, bar, tone(song.chords.back(), k) + 12, 1.5, 0.3));
        }
    }
    return out;
}

void Composer::arpeggio(Sound& out, const Chord& c, double start, double step) {
    // On a major chord with root 60 the notes are 84, 88, 91, 96, 91, 88, 91, 100.
    const int order[8] = {0, 1, 2, 3, 2, 1, 2, 4};
    for (int s = 0; s < 8; ++s)
        out.voices.push_back({Wave::Sine, start + s * step, step * 0.9,
                              SoundRecipes::midi(tone(c, order[s]) + 24), 0, 0.07, 0.005, 6, 0.03, 2.0, 0.8,
                              0, 0, -0.6});
}

// Bar by bar through the form; the tails of the last bar ring on into the first when it loops.
Sound Composer::compose(const Piece& piece) {
    const double beat = 60.0 / piece.bpm, bar = beat * 4;
    // Only carries the lead sound and the current bar's melody into melody(); the chords come from
    // the sections.
    Song voice{piece.bpm, {}, "", piece.lead, piece.leadFm, true, false};
    Sound out;
    out.gain = 0.85;
    out.loudness = kMusicLoudness;
    out.loop = true;
    out.stereo = true;
    double start = 0;
    for (char letter : piece.form) {
        // 'A' is the first section, and letters past the last one wrap round: with two sections
        // 'C' plays the first again. There must be at least one section.
        const Section& section = piece.sections[size_t(letter - 'A') % piece.sections.size()];
        for (size_t i = 0; i < section.chords.size(); ++i, start += bar) {
            // A copy, so the lift does not add up when the section is repeated.
            Chord chord = section.chords[i];
            chord.root += section.lift;
            harmony(out, chord, start, beat);
            // Melodies take turns by bar: with two of them over four chords, bars one and three
            // share the first.
            voice.melody = section.melodies.empty() ? "" : section.melodies[i % section.melodies.size()];
            melody(out, voice, chord, start, beat / 2);
            if (section.arpeggio) arpeggio(out, chord, start, beat / 2);
            if (section.drums) drumsFor(out, start, beat);
        }
    }
    // start has moved on a bar per chord across all sections, so it now equals the whole length.
    out.seconds = start;
    return out;
}
