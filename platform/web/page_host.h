#pragma once

namespace web {

// The phone host's part, played by the page: every JSON message the game sends goes
// to the page's host script, which records it and answers (videos, purchases) through
// page_host_answer.
class PageHost {
public:
    // Registers the host's method, replacing the desktop one.
    static void install();
};

}  // namespace web
