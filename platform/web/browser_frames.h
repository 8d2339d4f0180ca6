#pragma once

#include "platform/desktop/desktop_window.h"

namespace web {

// Hands the window's frames to the browser's animation callback and leaves main
// without unwinding it, so what main holds stays alive for the page's lifetime.
[[noreturn]] void runInBrowser(desktop::DesktopWindow& window);

}  // namespace web
