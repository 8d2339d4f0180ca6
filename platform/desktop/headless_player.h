#pragma once

#include <functional>
#include <iosfwd>

namespace desktop {

struct LaunchOptions;

// What plays the game headless for --autoplay, in place of a script. The host
// knows no player of its own: a program that carries one installs it before
// main runs. Answers the exit code.
using HeadlessPlayer = std::function<int(const LaunchOptions& options, std::ostream& out)>;

void installHeadlessPlayer(HeadlessPlayer player);
// Empty when none was installed.
const HeadlessPlayer& headlessPlayer();

}  // namespace desktop
