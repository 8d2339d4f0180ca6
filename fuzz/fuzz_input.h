#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reads a fuzz input front to back: single bytes, lines and the rest. Past the
// end every read gives zero or empty.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    uint8_t byte() { return empty() ? 0 : data_[at_++]; }
    // Up to the next newline, which is consumed and not returned.
    std::string line() {
        std::size_t start = at_;
        while (at_ < size_ && data_[at_] != '\n') ++at_;
        std::string text(reinterpret_cast<const char*>(data_ + start), at_ - start);
        if (at_ < size_) ++at_;
        return text;
    }
    std::string rest() {
        std::string text(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
        at_ = size_;
        return text;
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};
