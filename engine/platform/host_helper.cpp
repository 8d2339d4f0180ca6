/*
 * Routes static host calls either to functions registered in-process or to a backend. Both kinds
 * of registration end up in one map of bool functions. findStaticMethod fills a MethodInfo, which
 * call() then follows: a backend handle in it goes to the backend, otherwise the map is searched
 * again by the same key.
 */
#include "engine/platform/host_helper.h"

#include "engine/platform/log.h"

namespace engine {

HostHelper& HostHelper::instance() {
    static HostHelper helper;
    return helper;
}

// The signature is part of the key, so overloads stay apart: "a/B", "run" and "()V" give
// "a/B.run()V".
std::string HostHelper::key(const std::string& className, const std::string& methodName,
                            const std::string& signature) {
    return className + "." + methodName + signature;
}

void HostHelper::registerStaticMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature, Method method) {
    // Wrapped to answer false, so void methods share the map and the call path of bool ones.
    registerStaticBoolMethod(className, methodName, signature,
                             [method = std::move(method)](const Arguments& args) {
                                 method(args);
                                 return false;
                             });
}

void HostHelper::registerStaticBoolMethod(const std::string& className, const std::string& methodName,
                                          const std::string& signature, BoolMethod method) {
    methods_[key(className, methodName, signature)] = std::move(method);
}

bool HostHelper::findStaticMethod(MethodInfo& info, const char* className, const char* methodName,
                                  const char* signature) {
    // Overwrites every field, so a reused info keeps no handle from an earlier search; null names
    // become "".
    info = {false, className ? className : "", methodName ? methodName : "", signature ? signature : "",
            nullptr};
    // A miss in the backend does not fall back to the registered methods.
    if (backend_) {
        info.hostMethod = backend_->find(info.className, info.methodName, info.signature);
        info.found = info.hostMethod != nullptr;
        return info.found;
    }
    std::string wanted = key(info.className, info.methodName, info.signature);
    info.found = methods_.count(wanted) != 0;
    if (!info.found) log("HostHelper: no static method %s", wanted.c_str());
    return info.found;
}

bool HostHelper::call(const MethodInfo& info, const CallArguments& args) {
    if (!info.found) return false;
    // A handle found earlier answers false once the backend has been removed.
    if (info.hostMethod) return backend_ && backend_->call(*info.hostMethod, args);
    // Looked up by name at call time, so a method registered again since the search runs in its
    // new form.
    auto method = methods_.find(key(info.className, info.methodName, info.signature));
    if (method == methods_.end()) return false;
    Arguments texts;
    texts.reserve(args.size());
    for (const HostString& arg : args) texts.push_back(toUtf8(arg));
    return method->second(texts);
}

}  // namespace engine
