/*
 * Registers static methods for login, logout, status posts and the session question under the Java
 * class name of the Facebook interface, and notes the first three as text. The handlers point at
 * the recorder, while the host helper that holds them is one shared instance, so the destructor
 * puts empty ones in their place. Keep one recorder at a time, since a second would register the
 * same names.
 */
#pragma once

#include <string>
#include <vector>

#include "FacebookInterface.h"
#include "engine/platform/host_helper.h"

// Stands in for the host's social plug-in: a session flag to answer isLogin
// with, and every other call as "method arg,arg,...".
class PluginRecorder {
public:
    PluginRecorder() {
        auto& host = engine::HostHelper::instance();
        for (const auto& [name, signature] : methods())
            host.registerStaticMethod(
                FacebookInterface::FBJavaClassName, name, signature,
                [this, name = std::string(name)](const engine::HostHelper::Arguments& args) {
                    std::string call = name + " ";
                    // A comma goes before each argument but the first, so login with 1 and x is
                    // noted as "login 1,x". A call without arguments keeps the space after its
                    // name.
                    for (std::size_t i = 0; i < args.size(); ++i) call += (i ? "," : "") + args[i];
                    calls.push_back(call);
                });
        host.registerStaticBoolMethod(FacebookInterface::FBJavaClassName, "isLogin", "()Z",
                                      [this](const auto&) { return session; });
    }
    ~PluginRecorder() {
        auto& host = engine::HostHelper::instance();
        for (const auto& [name, signature] : methods())
            host.registerStaticMethod(FacebookInterface::FBJavaClassName, name, signature,
                                      [](const auto&) {});
        host.registerStaticBoolMethod(FacebookInterface::FBJavaClassName, "isLogin", "()Z",
                                      [](const auto&) { return false; });
    }

    // Read at each isLogin call, so a test can change the answer midway.
    bool session = false;
    std::vector<std::string> calls;

private:
    static std::vector<std::pair<const char*, const char*>> methods() {
        return {{"login", "(ILjava/lang/String;)V"},
                {"logout", "(I)V"},
                {"postStatus",
                 "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
                 "String;)V"}};
    }
};
