/*
 * Each call becomes a lookup of a static Java method by name and JNI signature, followed by a call
 * through the same HostHelper. No state is kept here.
 */
#include "FacebookInterface.h"

#include <string>

#include "engine/platform/host_helper.h"

namespace {

using engine::HostHelper;

bool findMethod(HostHelper::MethodInfo& method, const char* name, const char* signature) {
    return HostHelper::instance().findStaticMethod(method, FacebookInterface::FBJavaClassName, name,
                                                   signature);
}

void callVoid(const char* name, const char* signature, const HostHelper::CallArguments& args) {
    HostHelper::MethodInfo method;
    if (findMethod(method, name, signature)) HostHelper::instance().callStaticVoid(method, args);
}

}  // namespace

void FacebookInterface::login(int code, const char* text) {
    // The code travels as decimal text although the signature declares an int (I).
    callVoid("login", "(ILjava/lang/String;)V", {std::to_string(code), text});
}

void FacebookInterface::logout() { callVoid("logout", "(I)V", {std::to_string(kLogoutCode)}); }

bool FacebookInterface::isLogin() {
    HostHelper::MethodInfo method;
    // The && makes the call only after a successful lookup, so a missing method reads as false.
    return findMethod(method, "isLogin", "()Z") && HostHelper::instance().callStaticBool(method, {});
}

void FacebookInterface::postStatus(const char* name, const char* caption, const char* description,
                                   const char* link, const char* picture) {
    callVoid("postStatus",
             "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
             {std::to_string(kPostStatusCode), name, caption, description, link, picture});
}
