#pragma once

#include <jni.h>

#include "engine/jni/jni_host.h"

namespace engine {

// A Java VM started by a native program (the host-layer tests and
// benchmarks); one per process, made by the first call, with -Xcheck:jni
// unless that call says otherwise (a benchmark). Null when the VM refuses.
// Whoever includes this links the VM's library.
inline JavaVM* inProcessVm(bool checkJni = true) {
    static JavaVM* vm = [checkJni] {
        JavaVMOption options[] = {{const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs args{JniHost::kVersion, checkJni ? 1 : 0, options, JNI_FALSE};
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        return JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) == JNI_OK ? made : nullptr;
    }();
    return vm;
}

}  // namespace engine
