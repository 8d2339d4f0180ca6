/*
 * Forwards host messages and plug-in events to the registered entries, and answers false, keeping
 * nothing, while the entry is not set.
 */
#include "platform/host_inbox.h"

HostInbox& HostInbox::instance() {
    static HostInbox inbox;
    return inbox;
}

bool HostInbox::deliverMessage(const std::string& json) {
    if (!message_) return false;
    message_(json);
    return true;
}

bool HostInbox::deliverPluginEvent(int event, const char* param) {
    if (!pluginEvent_) return false;
    pluginEvent_(event, param);
    return true;
}
