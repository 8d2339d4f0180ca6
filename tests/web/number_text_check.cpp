// Built for the browser by scripts/web-test.sh and run under node: that toolchain's library
// has no floating-point from_chars/to_chars, so numbers go through the C library there.
// Stored floats and the level file's decimals must read back bit for bit, and the same
// texts must be refused as natively.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "engine/store/stored_value.h"
#include "rules/level_record.h"

namespace {

int failures = 0;

void fail(const char* what, const char* text) {
    if (++failures <= 10) std::printf("FAIL %s: \"%s\"\n", what, text);
}

template <class T, class Bits>
T fromBits(Bits bits) {
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

int main() {
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        const auto f = fromBits<float>(static_cast<uint32_t>(random()));
        const auto d = fromBits<double>(static_cast<uint64_t>(random()));
        if (std::isfinite(f)) {
            const std::string text = engine::StoredValue::ofFloat(f).asString();
            const auto back = engine::StoredValue::ofString(text).asFloat();
            if (!back || std::memcmp(&*back, &f, sizeof f) != 0) fail("a stored float", text.c_str());
        }
        if (std::isfinite(d)) {
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", d);
            const auto back = rules::decimalNumber(text);
            if (!back || std::memcmp(&*back, &d, sizeof d) != 0) fail("a decimal", text);
        }
    }
    for (const char* refused : {"", "+1", " 1", "1 ", "0x10", "1e", "1.5x", "1e400", "1e-400", "--1"})
        if (rules::decimalNumber(refused)) fail("read, though from_chars refuses it", refused);
    for (const char* refused : {"", "+1", "0x10", "1e", "inf", "nan", "1e400"})
        if (engine::StoredValue::ofString(refused).asFloat()) fail("stored text read as a number", refused);
    std::printf("number texts: %s\n", failures ? "FAILED" : "all read back");
    return failures ? 1 : 0;
}
