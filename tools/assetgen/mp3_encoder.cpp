/*
 * Converts float samples to 16-bit mono PCM and runs them through a LAME encoder that lives for a
 * single call. out is replaced only on success; on failure it keeps its old content.
 */
#include "mp3_encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>

bool Mp3Encoder::encode(const std::vector<float>& samples, int rate, int kbps, std::string& out) {
    lame_global_flags* lame = lame_init();
    if (!lame) return false;
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Clamping first keeps loud samples from overflowing the short; full scale becomes 32000,
        // a little under the limit of 32767.
        return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32000));
    });
    // LAME's worst case is 1.25 bytes a sample plus 7200.
    std::vector<unsigned char> buffer(pcm.size() * 5 / 4 + 7200);
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), buffer.data(),
                               static_cast<int>(buffer.size()));
    int tail = n >= 0 ? lame_encode_flush(lame, buffer.data() + n, static_cast<int>(buffer.size()) - n) : -1;
    lame_close(lame);
    if (n < 0 || tail < 0) return false;
    out.assign(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(n + tail));
    return true;
}
