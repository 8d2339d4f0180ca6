#pragma once

// Bits per channel the game asks of the display before it is created.
struct GraphicsAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24, stencil = 8;
};

// The application object the host creates at start-up. The host runs the
// launch handler once its display exists and forwards the app's trips to the
// background and back.
class AppDelegate {
public:
    const char* windowTitle() const { return "My Game"; }
    GraphicsAttributes graphicsAttributes() const { return {}; }
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
};
