#pragma once

// What a won level hands to its result screen: the screen counts only the stars.
struct FinishedLevel {
    int level = 0;
    // 1 to 3.
    int stars = 0;
};
