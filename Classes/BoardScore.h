#pragma once

class BoardEvents;
class FunnyNumber;

// Where the board's points go: whoever hears the board and the number showing
// the score. Either may be missing (a board without a frame).
class BoardScore {
public:
    // The number counts up by points over a second.
    static void countUp(FunnyNumber* number, int points);

    void setNumber(FunnyNumber* number) { m_number = number; }
    void reportTo(BoardEvents* events) { m_events = events; }
    FunnyNumber* number() const { return m_number; }

    // Into the score, and the number counts up to it.
    void add(int points);
    // Into the score only; the number catches up when the bubble lands.
    void addToScore(int points);

private:
    FunnyNumber* m_number = nullptr;
    BoardEvents* m_events = nullptr;
};
