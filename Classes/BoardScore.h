#pragma once

class FunnyNumber;

// Where the board's points go: the frame's score and the number showing it.
// Either may be missing (a board without a frame).
class BoardScore {
public:
    // The number counts up by points over a second.
    static void countUp(FunnyNumber* number, int points);

    void setNumber(FunnyNumber* number) { m_number = number; }
    void setScore(int* score) { m_score = score; }
    FunnyNumber* number() const { return m_number; }

    // Into the score, and the number counts up to it.
    void add(int points);
    // Into the score only; the number catches up when the bubble lands.
    void addToScore(int points);

private:
    FunnyNumber* m_number = nullptr;
    int* m_score = nullptr;
};
