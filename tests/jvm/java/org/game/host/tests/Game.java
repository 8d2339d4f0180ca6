package org.game.host.tests;

import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.function.BooleanSupplier;
import org.game.host.GameActivity;
import org.game.host.HostMessenger;
import org.game.host.Json;
import org.game.host.ScriptRunner;

/** One game per test class (per Java VM), run on the thread that starts it: the test thread. */
final class Game {
    // Level 7 of the fixture is won with one shot; its win screen offers the coin video (menu).
    static final String WIN_SCREEN =
            "launch\nwait 4\nset locknum int 7\nscene game 7\nframes 1\ntap 640 350\nwait 1.5\nshoot 100\nwait 9\n";
    static final String WIN_MENU = "tap 267 364\n";

    private static final ScriptRunner runner = new ScriptRunner();
    private static Path dataDir;
    private static Thread gameThread;

    private Game() {}

    static void start(String levelFile) {
        startIn(newDataDir(), levelFile);
    }

    static Path newDataDir() {
        try {
            return Files.createTempDirectory("game-jvm-");
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    /** Starts the game with this writable directory (again, after a stop). */
    static void startIn(Path dir, String levelFile) {
        dataDir = dir;
        Path resources = Path.of(System.getProperty("game.resources"));
        Path level = levelFile == null ? null : Path.of(System.getProperty("game.levels"), levelFile);
        gameThread = Thread.currentThread();
        assertTrue(GameActivity.start(resources, dataDir, level, 800, 1280, Boolean.getBoolean("game.verbose")));
        run("seed 5");
    }

    static Path dataDir() {
        return dataDir;
    }

    static Thread thread() {
        return gameThread;
    }

    /** Runs driver lines through the Java host; what the dumps printed. */
    static String run(String script) {
        StringBuilder out = new StringBuilder();
        for (String line : script.split("\n")) out.append(runner.run(line));
        return out.toString();
    }

    @SuppressWarnings("unchecked")
    static Map<String, Object> dump(String what) {
        return (Map<String, Object>) Json.parse(run("dump " + what).strip());
    }

    static double stored(String key) {
        Object value = ((Map<?, ?>) dump("store").get("store")).get(key);
        return value instanceof Double d ? d : Double.NaN;
    }

    static List<String> log() {
        List<String> lines = new ArrayList<>();
        for (Object line : (List<?>) dump("log").get("lines")) lines.add((String) line);
        return lines;
    }

    static long heapBytes() {
        return ((Double) dump("memory").get("heapBytes")).longValue();
    }

    /** The game's messages so far whose params hold this eventcode. */
    static List<Map<?, ?>> messagesWithEvent(String eventcode) {
        List<Map<?, ?>> found = new ArrayList<>();
        for (String message : HostMessenger.messages()) {
            Object params = Json.member(Json.parse(message), "calling_method_params");
            if (eventcode.equals(Json.member(params, "eventcode"))) found.add((Map<?, ?>) params);
        }
        return found;
    }

    /** Runs frames until the condition holds; fails after cap frames. */
    static void framesUntil(BooleanSupplier done, int cap, String what) {
        for (int i = 0; i < cap && !done.getAsBoolean(); i++) GameActivity.frames(1);
        assertTrue(done.getAsBoolean(), what + " did not happen within " + cap + " frames");
    }

    static String buyAnswer(int sku, int resultCode) {
        return org.game.host.HostAnswers.answer("BuyCallBack", resultCode, Integer.toString(sku));
    }
}
