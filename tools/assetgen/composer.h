#pragma once

#include <string>
#include <vector>

#include "sound.h"

// Writes a little song over a chord loop: melody from chord tones, bass, pad and drums.
class Composer {
public:
    struct Chord {
        int root;  // midi note
        bool minor;
    };
    struct Song {
        double bpm = 120;
        std::vector<Chord> chords;  // one per bar
        // Eight steps per bar: a chord-tone index 0..4, or '.' for a rest.
        std::string melody = "0.1.2.1.";
        Wave lead = Wave::Triangle;
        double leadFm = 0;
        bool drums = true;
        bool ending = false;  // hold a final chord instead of looping
    };
    // One part of a longer piece: its chords, one a bar, and its melody, bar by bar in turn.
    struct Section {
        std::vector<Chord> chords;
        std::vector<std::string> melodies;
        bool drums = true;
        bool arpeggio = false;  // a quiet run of chord tones under the melody
        int lift = 0;           // semitones the section is moved by
    };
    // A loop of sections played in the order of `form` ("AABA…", a letter a section).
    struct Piece {
        double bpm = 120;
        std::vector<Section> sections;
        std::string form;
        Wave lead = Wave::Triangle;
        double leadFm = 0;
    };

    static Sound compose(const Song& song);
    static Sound compose(const Piece& piece);

private:
    static int tone(const Chord& chord, int index);
    static Voice lead(const Song& song, double start, double length, int note, double decay, double release);
    static void harmony(Sound& out, const Chord& chord, double start, double beat);
    static void melody(Sound& out, const Song& song, const Chord& chord, double start, double step);
    static void arpeggio(Sound& out, const Chord& chord, double start, double step);
    static void drumsFor(Sound& design, double barStart, double beat);
};
