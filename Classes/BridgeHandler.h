#pragma once

#include <functional>
#include <string>

// One registered receiver of host messages: a group and a method name, and
// what to call with the whole message text.
struct BridgeHandler {
    using Callback = std::function<void(const std::string&)>;

    BridgeHandler(std::string group, std::string name, Callback callback)
        : callback(std::move(callback)), name(std::move(name)), group(std::move(group)) {}

    Callback callback;
    std::string name;
    std::string group;
};
