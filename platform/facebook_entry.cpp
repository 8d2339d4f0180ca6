#include "platform/facebook_entry.h"

#include <optional>
#include <string>

#include "FacebookMgr.h"
#include "platform/host_inbox.h"

extern "C" void Java_org_Plugin_Facebook_FacebookPlugin_nativeCallback(void*, void*, int event,
                                                                       engine::HostString param) {
    const std::optional<std::string>& text = param.text();
    FacebookMgr::GetInstance()->OnGetResponse(event, text ? text->c_str() : nullptr);
}

void installFacebookEntry() {
    HostInbox::instance().setPluginEventEntry([](int event, const char* param) {
        Java_org_Plugin_Facebook_FacebookPlugin_nativeCallback(
            nullptr, nullptr, event, param ? engine::HostString(param) : engine::HostString());
    });
}
