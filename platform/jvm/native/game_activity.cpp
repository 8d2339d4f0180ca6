// The entries of org.game.host.GameActivity: what the phone engine's own
// activity does for the game (start it, run its frames, pass touches, keys and
// the life-cycle notices), here without a window, and the headless driver's
// commands for tests and scenarios. Start, launch, frames, commands and stop
// run on the game thread: the thread that started the game, a thread taking
// it over once that one has ended, or the library's own render thread when
// the activity asked for one. Pause, resume, touches and keys from any other
// thread are handed to the game thread for its next frame.
#include <jni.h>

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <atomic>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "AppDelegate.h"
#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/jni/guarded_entry.h"
#include "engine/jni/java_string.h"
#include "engine/jni/jni_host.h"
#include "engine/jni/modified_utf8.h"
#include "engine/lifecycle/shutdown.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/host_helper.h"
#include "engine/platform/log.h"
#include "engine/render/null_renderer.h"
#include "engine/render/texture_cache.h"
#include "platform/app_entry.h"
#include "platform/desktop/driver.h"
#include "platform/desktop/driver_commands.h"
#include "platform/desktop/driver_dumps.h"
#include "platform/desktop/frame_driver.h"
#include "platform/desktop/game_commands.h"
#include "platform/desktop/level_file.h"
#include "platform/jvm/native/game_thread.h"
#include "platform/jvm/native/java_game_thread.h"
#include "platform/jvm/native/render_thread.h"

namespace {

struct Session {
    engine::NullRenderer renderer;
    std::ostringstream out;
    desktop::Driver driver{out};
};

// Written on the game thread only; read elsewhere through started().
std::unique_ptr<Session>& session() {
    static std::unique_ptr<Session> current;
    return current;
}

std::atomic<bool>& started() {
    static std::atomic<bool> flag{false};
    return flag;
}

// Never destroyed at exit: a thread still attached to a VM that is going away
// is left to the process's end.
RenderThread*& ownThread() {
    static RenderThread* thread = nullptr;
    return thread;
}

void throwJava(JNIEnv* env, const char* className, const std::string& why) {
    jclass type = env->FindClass(className);
    if (!type) return;  // the VM has already thrown why it could not
    env->ThrowNew(type, engine::modifiedUtf8FromUtf8(why).c_str());
    env->DeleteLocalRef(type);
}

// As after a lost graphics context: the pictures go to the renderer anew.
void reloadPictures() {
    std::size_t count = engine::TextureCache::instance().reload();
    engine::log("GameActivity: %zu pictures reloaded", count);
}

// A thread other than this one runs the game and has not ended.
bool anotherThreadRunsTheGame(JNIEnv* env) {
    return !GameThread::isCurrent() && !GameThread::isVacant() && !JavaGameThread::hasEnded(env);
}

// The calling thread runs the game from now on; a thread that takes a running
// game over draws it anew.
void claimHere(bool reload) {
    if (GameThread::isCurrent()) return;
    GameThread::claim();
    if (JNIEnv* env = engine::JniHost::instance().env()) JavaGameThread::remember(env);
    if (started() && reload) {
        engine::log("GameActivity: a new thread takes the game over");
        reloadPictures();
    }
}

// Runs work where the game's frames run: on our own render thread when there
// is one, or here when this is the game thread or none lives any more (this
// thread takes the game over). Otherwise throws IllegalStateException.
bool onGameThread(JNIEnv* env, const std::function<void()>& work, bool reloadOnTakeOver = true) {
    if (RenderThread* own = ownThread(); own && !own->isCurrent()) {
        own->run([&] {
            claimHere(reloadOnTakeOver);
            work();
        });
        return true;
    }
    if (anotherThreadRunsTheGame(env)) {
        throwJava(env, "java/lang/IllegalStateException", "not the game thread");
        return false;
    }
    claimHere(reloadOnTakeOver);
    work();
    return true;
}

// The entries that only the running game's thread does.
bool inGame(JNIEnv* env, const std::function<void()>& work) {
    if (started()) return onGameThread(env, work);
    throwJava(env, "java/lang/IllegalStateException", "the game has not been started");
    return false;
}

// The host's notices and input: on the game thread at once, from anywhere
// else at the start of its next frame; before a start they are dropped.
void handOver(const char* entry, std::function<void()> work) {
    if (!started()) {
        engine::log("GameActivity: %s before the game started, ignored", entry);
        return;
    }
    GameThread::run(std::move(work));
}

engine::EventDispatcher& events() { return engine::Director::instance().events(); }

// What the soak does between levels: the log and sound records are for the
// dumps only and would otherwise grow with every message.
bool forgetRecords(desktop::CommandArgs&) {
    engine::LogSink::instance().clear();
    engine::Audio::instance().clearCalls();
    return true;
}

// Only glibc from 2.33 counts the heap this way; elsewhere the dump has no heap figure.
void dumpMemory(desktop::JsonWriter& out) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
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

struct StartArguments {
    std::string resourceDir;
    std::string dataDir;
    std::string levelFile;
    engine::Size frame;
    bool verbose = false;
};

bool startGame(const StartArguments& a) {
    engine::LogSink::instance().setEcho(a.verbose);
    engine::Audio::instance().useRecordingDevice();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setSearchPaths({});
    files.addSearchPath(a.resourceDir);
    files.setWritablePath(a.dataDir);
    if (!desktop::installLevelFile(a.levelFile)) return false;
    session() = std::make_unique<Session>();
    addCommands(session()->driver);
    engine::Director& director = engine::Director::instance();
    director.setRenderer(&session()->renderer);
    director.setFrameSize(a.frame);
    started() = true;
    return true;
}

// The surface was made anew (a new size, perhaps a new thread): the game goes
// on, its pictures reloaded; where its files are stays as it was.
bool restartSurface(const StartArguments& a) {
    engine::Director::instance().setFrameSize(a.frame);
    reloadPictures();
    return true;
}

void stopGame() {
    // The session's renderer goes with it; the scenes drawing on it go first.
    engine::shutdown();
    endApplication();
    session().reset();
    started() = false;
    GameThread::release();
    if (JNIEnv* env = engine::JniHost::instance().env()) JavaGameThread::forget(env);
}

}  // namespace

extern "C" JNIEXPORT jboolean JNICALL
Java_org_game_host_GameActivity_nativeStart(JNIEnv* env, jclass, jstring resourceDir, jstring dataDir,
                                            jstring levelFile, jint width, jint height, jboolean verbose) {
    return guardedEntry("GameActivity.nativeStart", JNI_FALSE, [&] {
        const auto text = [env](jstring s) {
            return engine::HostHelper::toUtf8(engine::hostStringFromJava(env, s));
        };
        StartArguments a{text(resourceDir),
                         text(dataDir),
                         text(levelFile),
                         {static_cast<float>(width), static_cast<float>(height)},
                         verbose == JNI_TRUE};
        if (started() && !ownThread() && anotherThreadRunsTheGame(env)) {
            throwJava(env, "java/lang/IllegalStateException", "the game has already been started");
            return JNI_FALSE;
        }
        bool ok = false;
        onGameThread(
            env, [&] { ok = session() ? restartSurface(a) : startGame(a); }, false);
        return ok ? JNI_TRUE : JNI_FALSE;
    });
}

// From now on the game runs on a thread of the library's own; false when
// another live thread already runs it.
extern "C" JNIEXPORT jboolean JNICALL Java_org_game_host_GameActivity_nativeUseOwnThread(JNIEnv* env,
                                                                                         jclass) {
    return guardedEntry("GameActivity.nativeUseOwnThread", JNI_FALSE, [env] {
        if (ownThread()) return JNI_TRUE;
        if (started() && anotherThreadRunsTheGame(env)) return JNI_FALSE;
        ownThread() = new RenderThread();
        return JNI_TRUE;
    });
}

// nativeMain, then the launch handler; false when it fails or ran before.
extern "C" JNIEXPORT jboolean JNICALL Java_org_game_host_GameActivity_nativeLaunch(JNIEnv* env, jclass) {
    return guardedEntry("GameActivity.nativeLaunch", JNI_FALSE, [&] {
        bool ok = false;
        inGame(env, [&] {
            if (application()) return;
            nativeMain();
            ok = application()->applicationDidFinishLaunching();
        });
        return ok ? JNI_TRUE : JNI_FALSE;
    });
}

// One frame of 1/60 s, after the background work it waits for.
extern "C" JNIEXPORT void JNICALL Java_org_game_host_GameActivity_nativeFrame(JNIEnv* env, jclass) {
    guardedEntry("GameActivity.nativeFrame", [&] { inGame(env, [] { session()->driver.runFrames(1); }); });
}

// phase 0 down, 1 move, 2 up; a point of the visible design area.
extern "C" JNIEXPORT void JNICALL Java_org_game_host_GameActivity_nativeTouch(JNIEnv* env, jclass, jint phase,
                                                                              jfloat x, jfloat y) {
    guardedEntry("GameActivity.nativeTouch", [&] {
        if (phase < 0 || phase > 2) {
            throwJava(env, "java/lang/IllegalArgumentException", "a touch phase is 0, 1 or 2");
            return;
        }
        handOver("nativeTouch", [phase, point = engine::Vec2{x, y}] {
            if (phase == 0)
                events().touchBegan(point);
            else if (phase == 1)
                events().touchMoved(point);
            else
                events().touchEnded(point);
        });
    });
}

// The back key (0) or the menu key (1), pressed and released.
extern "C" JNIEXPORT void JNICALL Java_org_game_host_GameActivity_nativeKey(JNIEnv* env, jclass, jint key) {
    guardedEntry("GameActivity.nativeKey", [&] {
        if (key != 0 && key != 1) {
            throwJava(env, "java/lang/IllegalArgumentException", "a key is 0 (back) or 1 (menu)");
            return;
        }
        handOver("nativeKey", [which = key == 0 ? engine::Key::Back : engine::Key::Menu] {
            events().keyPressed(which);
            events().keyReleased(which);
        });
    });
}

extern "C" JNIEXPORT void JNICALL Java_org_game_host_GameActivity_nativePause(JNIEnv*, jclass) {
    guardedEntry("GameActivity.nativePause", [] {
        handOver("nativePause", [] {
            if (application()) application()->applicationDidEnterBackground();
        });
    });
}

extern "C" JNIEXPORT void JNICALL Java_org_game_host_GameActivity_nativeResume(JNIEnv*, jclass) {
    guardedEntry("GameActivity.nativeResume", [] {
        handOver("nativeResume", [] {
            if (application()) application()->applicationWillEnterForeground();
        });
    });
}

// One line of the headless driver's language; answers what it printed (the
// dumps), or throws IllegalArgumentException with the reason for a bad line.
extern "C" JNIEXPORT jstring JNICALL Java_org_game_host_GameActivity_nativeCommand(JNIEnv* env, jclass,
                                                                                   jstring line) {
    return guardedEntry("GameActivity.nativeCommand", jstring(nullptr), [&]() -> jstring {
        std::string text = engine::HostHelper::toUtf8(engine::hostStringFromJava(env, line));
        std::string error;
        std::string printed;
        bool ok = false;
        if (!inGame(env, [&] {
                Session& s = *session();
                ok = s.driver.runText(text, error);
                printed = s.out.str();
                s.out.str("");
            }))
            return nullptr;
        if (!ok) {
            throwJava(env, "java/lang/IllegalArgumentException", error);
            return nullptr;
        }
        return engine::newJavaString(env, printed);
    });
}

// Ends the game's scenes, its stored settings and the application object; a
// start and a launch after it begin again. Our own render thread ends too.
extern "C" JNIEXPORT void JNICALL Java_org_game_host_GameActivity_nativeStop(JNIEnv* env, jclass) {
    guardedEntry("GameActivity.nativeStop", [&] {
        if (!inGame(env, stopGame)) return;
        if (RenderThread* own = ownThread(); own && !own->isCurrent()) {
            ownThread() = nullptr;
            delete own;
        }
    });
}
