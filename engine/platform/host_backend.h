#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/host_string.h"

namespace engine {

// A real host's native interface (a Java VM on the phone), used by HostHelper
// in place of the methods registered in-process.
class HostBackend {
public:
    // A static method found on the host; valid on the thread that found it.
    class Method {
    public:
        virtual ~Method() = default;
    };

    virtual ~HostBackend() = default;
    // Null when the host has no such method; the backend logs why.
    virtual std::unique_ptr<Method> find(const std::string& className, const std::string& methodName,
                                         const std::string& signature) = 0;
    // The method's boolean result; false for a void method or a failed call.
    virtual bool call(const Method& method, const std::vector<HostString>& args) = 0;
};

}  // namespace engine
