/*
 * Turns float samples into a constant bit rate MP3 stream through LAME. The samples become 16-bit
 * integers, are encoded and flushed into one buffer, and the tag frame at its start is filled in
 * last. Every exit after a successful lame_init closes the encoder, and out changes only on
 * success.
 */
#include "mp3_encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {
std::vector<short> pcmOf(const std::vector<float>& samples) {
    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Clamped first, so 1.5 counts as 1 and gives 32000, within the 32767 a short can hold.
        return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32000));
    });
    return pcm;
}
}  // namespace

bool Mp3Encoder::isBitRate(int kbps) {
    constexpr int kRates[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    return std::find(std::begin(kRates), std::end(kRates), kbps) != std::end(kRates);
}

bool Mp3Encoder::encode(const std::vector<float>& left, const std::vector<float>& right, int rate, int kbps,
                        std::string& out) {
    // An empty right channel means mono; otherwise both must be equally long, because one sample
    // count serves both.
    const bool stereo = !right.empty();
    if (stereo && right.size() != left.size()) return false;
    lame_global_flags* lame = lame_init();
    if (!lame) return false;
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, stereo ? 2 : 1);
    lame_set_mode(lame, stereo ? JOINT_STEREO : MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    const std::vector<short> l = pcmOf(left), r = stereo ? pcmOf(right) : l;
    // LAME's worst case of 1.25 bytes a sample plus 7200: 44100 samples get 62325 bytes.
    std::vector<unsigned char> buffer(l.size() * 5 / 4 + 7200);
    int n = lame_encode_buffer(lame, l.data(), r.data(), static_cast<int>(l.size()), buffer.data(),
                               static_cast<int>(buffer.size()));
    // The flush writes behind the first n bytes and is skipped if encoding failed.
    int tail = n >= 0 ? lame_encode_flush(lame, buffer.data() + n, static_cast<int>(buffer.size()) - n) : -1;
    // The stream began with room for the tag; now that the end is known, it goes there.
    unsigned char tag[2880];
    const size_t tagSize = n >= 0 && tail >= 0 ? lame_get_lametag_frame(lame, tag, sizeof tag) : 0;
    lame_close(lame);
    if (n < 0 || tail < 0 || tagSize == 0 || tagSize > static_cast<size_t>(n + tail)) return false;
    std::memcpy(buffer.data(), tag, tagSize);
    out.assign(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(n + tail));
    return true;
}
