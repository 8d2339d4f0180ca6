#include "Subject.h"

#include <algorithm>

#include "Observer.h"

void Subject::AddObserver(Observer* observer) { m_observers.push_back(observer); }

void Subject::DelObserver(Observer* observer) {
    auto found = std::find(m_observers.begin(), m_observers.end(), observer);
    if (found != m_observers.end()) m_observers.erase(found);
}

void Subject::NotifyObserver(int event, const char* param) {
    // By index: an observer may add or remove observers while it is told.
    for (std::size_t i = 0; i < m_observers.size(); ++i)
        if (Observer* observer = m_observers[i]) observer->OnNotify(event, param);
}
