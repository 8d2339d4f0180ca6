#pragma once

class AppDelegate;

// The native entry the host calls once at start-up: creates the application
// object. The host then runs its launch handler when the display is ready.
void nativeMain();
// The application object, null before nativeMain.
AppDelegate* application();
