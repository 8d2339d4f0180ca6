#include "platform/desktop/headless_player.h"

#include <utility>

namespace desktop {

namespace {
// A function's static: installers run during static initialisation, in no set order.
HeadlessPlayer& installed() {
    static HeadlessPlayer player;
    return player;
}
}  // namespace

void installHeadlessPlayer(HeadlessPlayer player) { installed() = std::move(player); }

const HeadlessPlayer& headlessPlayer() { return installed(); }

}  // namespace desktop
