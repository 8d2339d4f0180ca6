#pragma once

#include <array>
#include <functional>

// The colours the cannon's queue may load: those still on the board, each as likely.
class QueueColours {
public:
    // Whether the board holds colour c (1-6).
    using OnBoard = std::function<bool(int colour)>;

    explicit QueueColours(const OnBoard& onBoard);

    bool any() const { return m_any; }
    // Uniform over the colours on the board; any colour when none is left.
    int choose() const;

private:
    std::array<bool, 7> m_present{};
    bool m_any = false;
};
