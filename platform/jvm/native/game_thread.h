#pragma once

#include <functional>

// The thread that runs the game's frames (the host's render thread). A call
// the host makes on any other thread is handed to it and handled at the start
// of its next frame, each calling thread's calls in their order, as a phone's
// engine does: the game itself has no locks.
class GameThread {
public:
    // The calling thread runs the game from now on, until it ends or another
    // claims the game.
    static void claim();
    // Nobody runs the game (it has stopped).
    static void release();
    static bool isCurrent();
    // True when no live thread runs the game: none claimed it, it was
    // released, or the thread that claimed it has ended.
    static bool isVacant();
    // Runs fn at once on the game thread, otherwise hands it over.
    static void run(std::function<void()> fn);
};
