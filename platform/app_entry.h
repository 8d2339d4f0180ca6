#pragma once

class AppDelegate;

// The native entry the host calls once at start-up: creates the application
// object. The host then runs its launch handler when the display is ready.
void nativeMain();
// Lets go of the application object (the host has stopped the game); the
// next nativeMain makes a new one.
void endApplication();
// The application object, null before nativeMain and after endApplication.
AppDelegate* application();
