#pragma once

#include "engine/platform/host_string.h"

// The social plug-in hands each of its events to this entry point, on the
// game thread; an absent param stays absent.
extern "C" void Java_org_Plugin_Facebook_FacebookPlugin_nativeCallback(void* env, void* caller, int event,
                                                                       engine::HostString param);

// Makes the entry the one HostInbox delivers plug-in events to.
void installFacebookEntry();
