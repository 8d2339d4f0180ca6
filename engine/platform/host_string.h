#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// A string as it crosses to or from the host: UTF-8 text, or null.
class HostString {
public:
    HostString() = default;
    explicit HostString(std::string utf8) : text_(std::move(utf8)) {}

    bool isNull() const { return !text_; }
    const std::optional<std::string>& text() const { return text_; }

private:
    std::optional<std::string> text_;
};

}  // namespace engine
