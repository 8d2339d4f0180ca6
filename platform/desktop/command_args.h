#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace desktop {

// The arguments of one script command, with typed reads. A failed read
// leaves a message in error() and gives nothing.
class CommandArgs {
public:
    // Far beyond the visible area, and well within a float.
    static constexpr double kPointReach = 100000;

    explicit CommandArgs(std::vector<std::string> args) : args_(std::move(args)) {}

    std::size_t size() const { return args_.size(); }
    const std::string& operator[](std::size_t i) const { return args_[i]; }

    std::optional<double> real(std::size_t i, const char* what);
    std::optional<double> real(std::size_t i, const char* what, double min, double max);
    std::optional<long long> integer(std::size_t i, const char* what, long long min, long long max);
    // Arguments i and i + 1 as X and Y, each within kPointReach of the origin.
    std::optional<engine::Vec2> point(std::size_t i);

    // Always false, so a handler can `return args.fail(...)`.
    bool fail(std::string message);
    const std::string& error() const { return error_; }

private:
    std::vector<std::string> args_;
    std::string error_;
};

}  // namespace desktop
