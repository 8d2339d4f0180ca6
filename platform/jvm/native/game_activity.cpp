// The entries of org.game.host.GameActivity: what the phone engine's own
// activity does for the game (start it, run its frames, pass touches, keys and
// the life-cycle notices), here without a window, and the headless driver's
// commands for tests and scenarios. All of them but nativeStart belong to the
// game thread, the thread that called nativeStart.
#include <jni.h>

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <memory>
#include <sstream>
#include <string>

#include "AppDelegate.h"
#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/jni/java_string.h"
#include "engine/jni/modified_utf8.h"
#include "engine/lifecycle/shutdown.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/host_helper.h"
#include "engine/platform/log.h"
#include "engine/render/null_renderer.h"
#include "platform/app_entry.h"
#include "platform/desktop/driver.h"
#include "platform/desktop/driver_commands.h"
#include "platform/desktop/driver_dumps.h"
#include "platform/desktop/frame_driver.h"
#include "platform/desktop/game_commands.h"
#include "platform/desktop/level_file.h"
#include "platform/jvm/native/game_thread.h"

namespace {

struct Session {
    engine::NullRenderer renderer;
    std::ostringstream out;
    desktop::Driver driver{out};
};

std::unique_ptr<Session>& session() {
    static std::unique_ptr<Session> current;
    return current;
}

void throwJava(JNIEnv* env, const char* className, const std::string& why) {
    jclass type = env->FindClass(className);
    if (!type) return;  // the VM has already thrown why it could not
    env->ThrowNew(type, engine::modifiedUtf8FromUtf8(why).c_str());
    env->DeleteLocalRef(type);
}

// Throws IllegalStateException unless the game runs and this is its thread.
bool onGameThread(JNIEnv* env) {
    if (session() && GameThread::isCurrent()) return true;
    throwJava(env, "java/lang/IllegalStateException",
              session() ? "not the game thread" : "the game has not been started");
    return false;
}

engine::EventDispatcher& events() { return engine::Director::instance().events(); }

// What the soak does between levels: the log and sound records are for the
// dumps only and would otherwise grow with every message.
bool forgetRecords(desktop::CommandArgs&) {
    engine::LogSink::instance().clear();
    engine::Audio::instance().clearCalls();
    return true;
}

void dumpMemory(desktop::JsonWriter& out) {
#ifdef __GLIBC__
    const struct mallinfo2 info = mallinfo2();
    out.Key("heapBytes");
    out.Int64(static_cast<long long>(info.uordblks + info.hblkhd));
#endif
}

void addCommands(desktop::Driver& driver) {
    desktop::addStandardCommands(driver);
    desktop::addSceneCommands(driver);
    desktop::addFrameEntries(driver);
    desktop::addGameDumps(driver);
    driver.addCommand("forget", {"", 0, 0, false, forgetRecords});
    driver.addDump("memory", dumpMemory);
}

}  // namespace

extern "C" JNIEXPORT jboolean JNICALL
Java_org_game_host_GameActivity_nativeStart(JNIEnv* env, jclass, jstring resourceDir, jstring dataDir,
                                            jstring levelFile, jint width, jint height, jboolean verbose) {
    if (session()) {
        throwJava(env, "java/lang/IllegalStateException", "the game has already been started");
        return JNI_FALSE;
    }
    GameThread::claim();
    engine::LogSink::instance().setEcho(verbose == JNI_TRUE);
    engine::Audio::instance().useRecordingDevice();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setSearchPaths({});
    files.addSearchPath(engine::HostHelper::toUtf8(engine::hostStringFromJava(env, resourceDir)));
    files.setWritablePath(engine::HostHelper::toUtf8(engine::hostStringFromJava(env, dataDir)));
    if (!desktop::installLevelFile(engine::HostHelper::toUtf8(engine::hostStringFromJava(env, levelFile))))
        return JNI_FALSE;
    session() = std::make_unique<Session>();
    addCommands(session()->driver);
    engine::Director& director = engine::Director::instance();
    director.setRenderer(&session()->renderer);
    director.setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    return JNI_TRUE;
}

// nativeMain, then the launch handler; false when it fails or ran before.
extern "C" JNIEXPORT jboolean JNICALL Java_org_game_host_GameActivity_nativeLaunch(JNIEnv* env, jclass) {
    if (!onGameThread(env) || application()) return JNI_FALSE;
    nativeMain();
    return application()->applicationDidFinishLaunching() ? JNI_TRUE : JNI_FALSE;
}

// One frame of 1/60 s, after the background work it waits for.
extern "C" JNIEXPORT void JNICALL Java_org_game_host_GameActivity_nativeFrame(JNIEnv* env, jclass) {
    if (onGameThread(env)) session()->driver.runFrames(1);
}

// phase 0 down, 1 move, 2 up; a point of the visible design area.
extern "C" JNIEXPORT void JNICALL Java_org_game_host_GameActivity_nativeTouch(JNIEnv* env, jclass, jint phase,
                                                                              jfloat x, jfloat y) {
    if (!onGameThread(env)) return;
    engine::Vec2 point{x, y};
    if (phase == 0)
        events().touchBegan(point);
    else if (phase == 1)
        events().touchMoved(point);
    else if (phase == 2)
        events().touchEnded(point);
    else
        throwJava(env, "java/lang/IllegalArgumentException", "a touch phase is 0, 1 or 2");
}

// The back key (0) or the menu key (1), pressed and released.
extern "C" JNIEXPORT void JNICALL Java_org_game_host_GameActivity_nativeKey(JNIEnv* env, jclass, jint key) {
    if (!onGameThread(env)) return;
    if (key != 0 && key != 1) {
        throwJava(env, "java/lang/IllegalArgumentException", "a key is 0 (back) or 1 (menu)");
        return;
    }
    engine::Key which = key == 0 ? engine::Key::Back : engine::Key::Menu;
    events().keyPressed(which);
    events().keyReleased(which);
}

extern "C" JNIEXPORT void JNICALL Java_org_game_host_GameActivity_nativePause(JNIEnv* env, jclass) {
    if (onGameThread(env) && application()) application()->applicationDidEnterBackground();
}

extern "C" JNIEXPORT void JNICALL Java_org_game_host_GameActivity_nativeResume(JNIEnv* env, jclass) {
    if (onGameThread(env) && application()) application()->applicationWillEnterForeground();
}

// One line of the headless driver's language; answers what it printed (the
// dumps), or throws IllegalArgumentException with the reason for a bad line.
extern "C" JNIEXPORT jstring JNICALL Java_org_game_host_GameActivity_nativeCommand(JNIEnv* env, jclass,
                                                                                   jstring line) {
    if (!onGameThread(env)) return nullptr;
    Session& s = *session();
    std::string error;
    bool ok = s.driver.runText(engine::HostHelper::toUtf8(engine::hostStringFromJava(env, line)), error);
    std::string printed = s.out.str();
    s.out.str("");
    if (!ok) {
        throwJava(env, "java/lang/IllegalArgumentException", error);
        return nullptr;
    }
    return engine::newJavaString(env, printed);
}

extern "C" JNIEXPORT void JNICALL Java_org_game_host_GameActivity_nativeStop(JNIEnv* env, jclass) {
    if (!onGameThread(env)) return;
    // The session's renderer goes with it; the scenes drawing on it go first.
    engine::shutdown();
    session().reset();
}
