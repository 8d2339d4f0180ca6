#pragma once

#include <jni.h>

#include <map>
#include <mutex>

#include "engine/platform/host_backend.h"

namespace engine {

// The host layer on a real Java VM: static methods found by class, name and
// signature and called with their arguments converted by signature (I, Z and
// java.lang.String; V or Z results). Each class and method is found once and
// kept (a global reference), so any thread can call it: a thread native code
// started sees only the system's classes through FindClass, so classes are
// loaded through the app's own class loader once one is adopted. The strings
// of a call are deleted before it returns, so none pile up in a long native
// frame; an exception the Java side throws is logged in one line and
// cleared. A thread the VM does not know is attached on its first call and
// detached when it ends.
class JniHost : public HostBackend {
public:
    static JniHost& instance();

    // The VM the library was loaded into (from JNI_OnLoad); null forgets it
    // and every class found through it.
    void setVm(JavaVM* vm);
    // From JNI_OnLoad, where FindClass sees the app's classes: host classes
    // are loaded from then on by the loader of this one. False (logged) when
    // it is not there; FindClass is used then.
    bool adoptClassLoaderOf(JNIEnv* env, const char* className);
    // The calling thread's environment, attaching it when needed; null
    // (logged) when there is no VM or it refuses.
    JNIEnv* env();

    std::unique_ptr<Method> find(const std::string& className, const std::string& methodName,
                                 const std::string& signature) override;
    bool call(const Method& method, const std::vector<HostString>& args) override;

    static constexpr jint kVersion = JNI_VERSION_1_6;

private:
    // A global reference; null with an exception pending when there is none.
    jclass hostClass(JNIEnv* env, const std::string& className);
    jclass loadClass(JNIEnv* env, const std::string& className);
    jmethodID staticMethod(JNIEnv* env, jclass owner, const std::string& key, const std::string& methodName,
                           const std::string& signature);
    void forgetAll(JNIEnv* env);

    JavaVM* vm_ = nullptr;
    std::mutex mutex_;  // the finds below come from any thread
    jobject loader_ = nullptr;
    jmethodID loadClass_ = nullptr;
    std::map<std::string, jclass> classes_;
    std::map<std::string, jmethodID> methods_;
};

}  // namespace engine
