/*
 * Carries JSON both ways between the game and the page's script. install registers a static method
 * that passes its first argument to the page; the page answers through page_host_answer, which
 * delivers the text to the inbox. An answer the inbox does not take is logged.
 */
#include "platform/web/page_host.h"

#include <emscripten.h>

#include <string>

#include "engine/platform/host_helper.h"
#include "engine/platform/log.h"
#include "platform/desktop/host_messenger.h"
#include "platform/host_inbox.h"

namespace web {
namespace {

EM_JS(void, sendToPage, (const char* json), {
    const text = UTF8ToString(json);
    if (Module.pageHost) Module.pageHost.receive(text);
});

}  // namespace

void PageHost::install() {
    engine::HostHelper& host = engine::HostHelper::instance();
    host.registerStaticMethod(desktop::HostMessenger::kClassName, desktop::HostMessenger::kMethodName,
                              desktop::HostMessenger::kSignature, [](const std::vector<std::string>& args) {
                                  if (!args.empty()) sendToPage(args.front().c_str());
                              });
}

}  // namespace web

// The page's answers to the game (hasReward, VideoCallBack, BuyCallBack), on the game thread.
extern "C" EMSCRIPTEN_KEEPALIVE void page_host_answer(const char* json) {
    if (!json) return;
    if (!HostInbox::instance().deliverMessage(json)) engine::log("PageHost: nobody listens for %s", json);
}
