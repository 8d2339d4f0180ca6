/*
 * Hands plug-in events to FacebookMgr, an absent param going on as a null pointer, and registers
 * that route with HostInbox so that events can arrive.
 */
#include "platform/facebook_entry.h"

#include <optional>
#include <string>

#include "FacebookMgr.h"
#include "platform/host_inbox.h"

void ReceivePluginEvent(int event, const engine::HostString& param) {
    const std::optional<std::string>& text = param.text();
    FacebookMgr::GetInstance()->OnGetResponse(event, text ? text->c_str() : nullptr);
}

void installFacebookEntry() {
    HostInbox::instance().setPluginEventEntry(
        [](int event, const char* param) { ReceivePluginEvent(event, engine::HostString(param)); });
}
