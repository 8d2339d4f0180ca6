/*
 * Keeps one global reference to the Java Thread object of the thread that last called remember,
 * and asks it through isAlive whether that thread has ended. remember replaces the reference,
 * forget drops it, and hasEnded works on a reference of its own. The shared reference is read and
 * written only under one mutex.
 */
#include "platform/jvm/native/java_game_thread.h"

#include <mutex>

#include "engine/jni/java_string.h"
#include "engine/platform/log.h"

namespace {

std::mutex& guard() {
    static std::mutex mutex;
    return mutex;
}

jobject& remembered() {
    static jobject thread = nullptr;
    return thread;
}

}  // namespace

void JavaGameThread::remember(JNIEnv* env) {
    // Runs before the lock below is taken: forget locks the same mutex, which is not recursive.
    forget(env);
    jclass type = env->FindClass("java/lang/Thread");
    jmethodID current =
        type ? env->GetStaticMethodID(type, "currentThread", "()Ljava/lang/Thread;") : nullptr;
    jobject thread = current ? env->CallStaticObjectMethod(type, current) : nullptr;
    std::string thrown = engine::takePendingException(env);
    if (thread) {
        std::lock_guard lock(guard());
        remembered() = env->NewGlobalRef(thread);
    } else {
        engine::log("GameActivity: the game thread's Java thread is unknown (%s)", thrown.c_str());
    }
    if (thread) env->DeleteLocalRef(thread);
    if (type) env->DeleteLocalRef(type);
}

void JavaGameThread::forget(JNIEnv* env) {
    std::lock_guard lock(guard());
    if (remembered()) env->DeleteGlobalRef(remembered());
    remembered() = nullptr;
}

bool JavaGameThread::hasEnded(JNIEnv* env) {
    jobject thread = nullptr;
    {
        std::lock_guard lock(guard());
        // The local reference keeps the object valid once the lock is gone, even if another thread
        // calls forget meanwhile.
        if (remembered()) thread = env->NewLocalRef(remembered());
    }
    if (!thread) return false;
    jclass type = env->GetObjectClass(thread);
    jmethodID isAlive = env->GetMethodID(type, "isAlive", "()Z");
    bool alive = isAlive && env->CallBooleanMethod(thread, isAlive) == JNI_TRUE;
    engine::takePendingException(env);
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thread);
    return !alive;
}
