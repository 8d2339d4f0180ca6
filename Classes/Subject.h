#pragma once

#include <vector>

class Observer;

// Keeps observers it does not own, in the order they were added; the same
// observer may be added more than once.
class Subject {
public:
    void AddObserver(Observer* observer);
    // Removes the first occurrence only.
    void DelObserver(Observer* observer);
    void NotifyObserver(int event, const char* param);

private:
    std::vector<Observer*> m_observers;
};
