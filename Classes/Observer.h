#pragma once

// Told of every social plug-in event that FacebookMgr passes on.
class Observer {
public:
    virtual ~Observer() = default;
    // param is null when the event carries none.
    virtual void OnNotify(int event, const char* param) = 0;
};
