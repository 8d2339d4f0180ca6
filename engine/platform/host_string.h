#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// A string as it crosses to or from the host: UTF-8 text, or null.
class HostString {
public:
    HostString() = default;
    HostString(std::string utf8) : text_(std::move(utf8)) {}
    // A null pointer is the null string, as a host's null reference is.
    HostString(const char* utf8) {
        if (utf8) text_ = utf8;
    }

    bool isNull() const { return !text_; }
    const std::optional<std::string>& text() const { return text_; }

private:
    std::optional<std::string> text_;
};

}  // namespace engine
