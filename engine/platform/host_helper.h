#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/host_backend.h"
#include "engine/platform/host_string.h"

namespace engine {

// Calls into the host, shaped like a phone host's native interface: static
// methods of host classes found by class, name and signature. On the desktop
// the host is our own code, which registers its methods here; a real host
// (a Java VM) is reached through a backend instead.
class HostHelper {
public:
    // What a registered method gets: a null string arrives as "".
    using Arguments = std::vector<std::string>;
    // What a caller passes: text or null.
    using CallArguments = std::vector<HostString>;
    using Method = std::function<void(const Arguments& args)>;
    using BoolMethod = std::function<bool(const Arguments& args)>;

    struct MethodInfo {
        bool found = false;
        std::string className;
        std::string methodName;
        std::string signature;
        // The backend's handle of the method, when a backend found it.
        std::shared_ptr<HostBackend::Method> hostMethod;
    };

    static HostHelper& instance();

    // Registering the same class, name and signature again replaces the method.
    void registerStaticMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature, Method method);
    void registerStaticBoolMethod(const std::string& className, const std::string& methodName,
                                  const std::string& signature, BoolMethod method);
    // While a backend is set, methods are found and called through it only;
    // null goes back to the registered methods. The backend must outlive its use.
    void setBackend(HostBackend* backend) { backend_ = backend; }

    // Logs and answers false when the host has no such method.
    bool findStaticMethod(MethodInfo& info, const char* className, const char* methodName,
                          const char* signature);
    // A method that was not found is not called; the bool call then answers false.
    void callStaticVoid(const MethodInfo& info, const CallArguments& args) { call(info, args); }
    bool callStaticBool(const MethodInfo& info, const CallArguments& args) { return call(info, args); }

    // A null host string reads as "".
    static std::string toUtf8(const HostString& s) { return s.text().value_or(""); }
    static HostString newHostString(const std::string& utf8) { return HostString(utf8); }

private:
    static std::string key(const std::string& className, const std::string& methodName,
                           const std::string& signature);
    bool call(const MethodInfo& info, const CallArguments& args);

    std::map<std::string, BoolMethod> methods_;
    HostBackend* backend_ = nullptr;
};

}  // namespace engine
