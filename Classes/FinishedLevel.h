#pragma once

// What a finished level hands to its result screen.
struct FinishedLevel {
    int level = 0;
    // 1 to 3 on a win.
    int stars = 0;
    int freedDragons = 0;
    int itemsUsed = 0;
};
