// Linked into the game program so that its --autoplay plays with the reference player.
#include <ostream>

#include "platform/desktop/headless_player.h"
#include "platform/desktop/launch_options.h"
#include "tools/autoplay/autoplay_session.h"

namespace {

int play(const desktop::LaunchOptions& o, std::ostream& out) {
    return runAutoplay({o.autoplayFirst, o.autoplayLast, o.dragon, o.item, o.seed, o.soak, o.humanPlayer},
                       out);
}

const bool g_installed = (desktop::installHeadlessPlayer(play), true);

}  // namespace
