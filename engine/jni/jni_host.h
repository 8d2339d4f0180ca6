#pragma once

#include <jni.h>

#include "engine/platform/host_backend.h"

namespace engine {

// The host layer on a real Java VM: static methods found with FindClass and
// GetStaticMethodID and called with their arguments converted by signature
// (I, Z and java.lang.String; V or Z results). The strings of a call are
// deleted before it returns and the class reference with the found method,
// so none pile up in a long native frame; an exception the Java side throws
// is logged in one line and cleared. A thread the VM does not
// know is attached on its first call and detached when it ends.
class JniHost : public HostBackend {
public:
    static JniHost& instance();

    // The VM the library was loaded into (from JNI_OnLoad).
    void setVm(JavaVM* vm) { vm_ = vm; }
    // The calling thread's environment, attaching it when needed; null
    // (logged) when there is no VM or it refuses.
    JNIEnv* env();

    std::unique_ptr<Method> find(const std::string& className, const std::string& methodName,
                                 const std::string& signature) override;
    bool call(const Method& method, const std::vector<HostString>& args) override;

    static constexpr jint kVersion = JNI_VERSION_1_6;

private:
    JavaVM* vm_ = nullptr;
};

}  // namespace engine
