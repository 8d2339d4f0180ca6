// The native entries of the host's bridge class and social plug-in, as the
// Java side declares them, and the library's start: from here on the game's
// host calls go to the Java VM.
#include <jni.h>

#include <string>

#include "engine/jni/guarded_entry.h"
#include "engine/jni/java_string.h"
#include "engine/jni/jni_host.h"
#include "engine/platform/host_helper.h"
#include "engine/platform/log.h"
#include "platform/host_inbox.h"
#include "platform/jvm/native/game_thread.h"

// Here FindClass sees the app's classes, whichever loader loaded them; the
// host's classes are loaded through that loader from any thread later.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    return guardedEntry("JNI_OnLoad", JNI_ERR, [vm] {
        engine::JniHost& host = engine::JniHost::instance();
        host.setVm(vm);
        if (JNIEnv* env = host.env()) host.adoptClassLoaderOf(env, "org/game/host/HostMessenger");
        engine::HostHelper::instance().setBackend(&host);
        return engine::JniHost::kVersion;
    });
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    guardedEntry("JNI_OnUnload", [] {
        engine::HostHelper::instance().setBackend(nullptr);
        engine::JniHost::instance().setVm(nullptr);
    });
}

// A null message reads as "", which the bridge reports as not JSON.
extern "C" JNIEXPORT void JNICALL Java_org_game_host_HostMessenger_nativeCallHandler(JNIEnv* env, jclass,
                                                                                     jstring json) {
    guardedEntry("HostMessenger.nativeCallHandler", [&] {
        std::string text = engine::HostHelper::toUtf8(engine::hostStringFromJava(env, json));
        GameThread::run([text = std::move(text)] {
            if (!HostInbox::instance().deliverMessage(text))
                engine::log("HostMessenger: the game is not listening yet; dropped %s", text.c_str());
        });
    });
}

extern "C" JNIEXPORT void JNICALL Java_org_Plugin_Facebook_FacebookPlugin_nativeCallback(JNIEnv* env, jclass,
                                                                                         jint event,
                                                                                         jstring param) {
    guardedEntry("FacebookPlugin.nativeCallback", [&] {
        engine::HostString text = engine::hostStringFromJava(env, param);
        GameThread::run([event, text = std::move(text)] {
            const char* chars = text.isNull() ? nullptr : text.text()->c_str();
            if (!HostInbox::instance().deliverPluginEvent(event, chars))
                engine::log("FacebookPlugin: the game is not listening yet; dropped event %d",
                            static_cast<int>(event));
        });
    });
}
