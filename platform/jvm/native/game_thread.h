#pragma once

#include <functional>

// The thread that runs the game's frames (the host's render thread). A call
// the host makes on any other thread is handed to it and handled at the start
// of its next frame, each calling thread's calls in their order, as a phone's
// engine does: the game itself has no locks.
class GameThread {
public:
    // The calling thread runs the game from now on.
    static void claim();
    static bool isCurrent();
    // Runs fn at once on the game thread, otherwise hands it over.
    static void run(std::function<void()> fn);
};
