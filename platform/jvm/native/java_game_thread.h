#pragma once

#include <jni.h>

// The java.lang.Thread that runs the game, as the VM sees it. A thread the VM
// reports ended (one that was joined) may not have run its native clean-up
// yet, so this is what tells a new render thread that it may take over.
class JavaGameThread {
public:
    // The calling thread's.
    static void remember(JNIEnv* env);
    static void forget(JNIEnv* env);
    // False while it lives, or when none is remembered.
    static bool hasEnded(JNIEnv* env);
};
