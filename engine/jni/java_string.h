#pragma once

#include <jni.h>

#include <string>

#include "engine/platform/host_string.h"

namespace engine {

// Host strings to and from the Java VM; a null reference is the null string
// both ways. The returned reference is a local one the caller deletes.
jstring newJavaString(JNIEnv* env, const HostString& text);
HostString hostStringFromJava(JNIEnv* env, jstring text);

// The pending exception as one line ("java.lang.IllegalStateException: why"),
// and cleared; never leaves one pending. "" when none is pending.
std::string takePendingException(JNIEnv* env);

}  // namespace engine
