/*
 * Keeps the one application object and, once it exists, routes the host's text into the game's
 * message entry.
 */
#include "platform/app_entry.h"

#include <memory>

#include "AppDelegate.h"
#include "MessageBridge.h"
#include "engine/platform/host_helper.h"
#include "engine/platform/log.h"
#include "platform/facebook_entry.h"
#include "platform/host_inbox.h"

namespace {

std::unique_ptr<AppDelegate>& app() {
    static std::unique_ptr<AppDelegate> instance;
    return instance;
}

}  // namespace

void nativeMain() {
    engine::logTagged("main", "nativeMain: creating the application");
    // The new object is built before the old one is released, so calling this twice without
    // endApplication briefly has two alive.
    app() = std::make_unique<AppDelegate>();
    HostInbox::instance().setMessageEntry(
        [](const std::string& json) { ReceiveHostMessage(engine::HostHelper::newHostString(json)); });
    installFacebookEntry();
}

void endApplication() { app().reset(); }

AppDelegate* application() { return app().get(); }
