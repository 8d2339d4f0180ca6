/*
 * Carries strings between the engine's UTF-8 and the modified UTF-8 that JNI uses, and turns a
 * pending Java exception into one line of text. Null stays distinct from empty in both directions.
 */
#include "engine/jni/java_string.h"

#include <algorithm>

#include "engine/jni/modified_utf8.h"

namespace engine {

jstring newJavaString(JNIEnv* env, const HostString& text) {
    if (text.isNull()) return nullptr;
    return env->NewStringUTF(modifiedUtf8FromUtf8(*text.text()).c_str());
}

HostString hostStringFromJava(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();  // out of memory: the text is lost, not the game
        return std::string();
    }
    // The characters belong to the VM until released, so the copy has to be made first.
    std::string utf8 = utf8FromModifiedUtf8(chars);
    env->ReleaseStringUTFChars(text, chars);
    return utf8;
}

std::string takePendingException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return "";
    // Cleared before the lookups below, since FindClass and most other JNI calls must not run with
    // an exception pending.
    env->ExceptionClear();
    std::string line = "an exception that cannot describe itself";
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString =
        throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck() && text) line = *hostStringFromJava(env, text).text();
        if (text) env->DeleteLocalRef(text);
    }
    // The lookups or toString may have thrown in turn; this clears that second exception.
    env->ExceptionClear();
    if (throwable) env->DeleteLocalRef(throwable);
    env->DeleteLocalRef(thrown);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return line;
}

}  // namespace engine
