#pragma once

// What a won level hands to its result screen: the stars count, the score is only shown.
struct FinishedLevel {
    int level = 0;
    // 1 to 3.
    int stars = 0;
    int score = 0;
};
