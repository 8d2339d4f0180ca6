#pragma once

#include "engine/platform/host_string.h"

// Each event of the social plug-in arrives here, on the game thread: the
// plug-in's native entry (nativeCallback) converts the host string and calls
// it. An absent param stays absent.
void ReceivePluginEvent(int event, const engine::HostString& param);

// Makes it the one HostInbox delivers plug-in events to.
void installFacebookEntry();
