package org.game.host;

import java.nio.file.Path;
import java.util.PriorityQueue;

/**
 * What the phone engine's activity does for the game, without a window: it
 * starts the game on the calling thread (from then on the game thread, which
 * alone may run frames and commands, until it ends and another takes over),
 * runs its frames of 1/60 s, and passes touches, keys and the life-cycle
 * notices (from any thread: they are handed to the game thread). The host's own answers wait here for
 * their frame, as they would wait on a phone's render thread.
 */
public final class GameActivity {
    static {
        System.loadLibrary("game");
    }

    public static final int TOUCH_DOWN = 0;
    public static final int TOUCH_MOVE = 1;
    public static final int TOUCH_UP = 2;
    public static final int KEY_BACK = 0;
    public static final int KEY_MENU = 1;

    private record Timed(long frame, long order, Runnable work) {}

    private static final PriorityQueue<Timed> waiting = new PriorityQueue<>(
            (a, b) -> a.frame != b.frame ? Long.compare(a.frame, b.frame) : Long.compare(a.order, b.order));
    private static volatile long frame;
    private static long order;

    private GameActivity() {}

    /**
     * Runs the game from now on on a thread that native code made, as a phone engine's own render
     * loop: start, launch, frames, commands and stop are done there while the caller waits, and the
     * thread ends with stop. False when another thread already runs the game.
     */
    public static boolean useNativeThread() {
        return nativeUseOwnThread();
    }

    /**
     * Starts the game on this thread; levelFile may be null. False (logged) when it cannot. Again
     * while the game runs (its surface made anew, perhaps on a new render thread once the old one
     * has ended): the frame size is taken and the pictures are reloaded.
     */
    public static boolean start(Path resources, Path dataDir, Path levelFile, int width, int height, boolean verbose) {
        return nativeStart(resources.toString(), dataDir.toString(),
                levelFile == null ? "" : levelFile.toString(), width, height, verbose);
    }

    public static boolean launch() {
        return nativeLaunch();
    }

    /** Runs frames; after each, the host's answers that are due. */
    public static void frames(long count) {
        for (long i = 0; i < count; i++) {
            nativeFrame();
            frame++;
            runDue();
        }
    }

    /** Game time in seconds: the frames run so far. */
    public static double seconds() {
        return frame / 60.0;
    }

    /** Runs work on the game thread after the first frame that ends at least seconds from now. */
    public static void later(double seconds, Runnable work) {
        long due = frame + (long) Math.ceil(seconds * 60 - 1e-9);
        synchronized (waiting) {
            waiting.add(new Timed(Math.max(due, frame + 1), order++, work));
        }
    }

    public static void touch(int phase, float x, float y) {
        nativeTouch(phase, x, y);
    }

    /** Down, one frame, up. */
    public static void tap(float x, float y) {
        nativeTouch(TOUCH_DOWN, x, y);
        frames(1);
        nativeTouch(TOUCH_UP, x, y);
    }

    public static void key(int key) {
        nativeKey(key);
    }

    public static void pause() {
        nativePause();
    }

    public static void resume() {
        nativeResume();
    }

    /** A line of the headless driver's language; what it printed. */
    public static String command(String line) {
        return nativeCommand(line);
    }

    public static void stop() {
        nativeStop();
    }

    private static void runDue() {
        while (true) {
            Timed next;
            synchronized (waiting) {
                next = waiting.peek();
                if (next == null || next.frame > frame) return;
                waiting.poll();
            }
            next.work.run();
        }
    }

    private static native boolean nativeStart(String resourceDir, String dataDir, String levelFile, int width,
            int height, boolean verbose);
    private static native boolean nativeUseOwnThread();
    private static native boolean nativeLaunch();
    private static native void nativeFrame();
    private static native void nativeTouch(int phase, float x, float y);
    private static native void nativeKey(int key);
    private static native void nativePause();
    private static native void nativeResume();
    private static native String nativeCommand(String line);
    private static native void nativeStop();
}
