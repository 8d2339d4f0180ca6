package org.game.host.tests;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;
import org.Plugin.Facebook.FacebookPlugin;
import org.game.host.GameActivity;
import org.game.host.HostMessenger;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/** Text, null strings and Java exceptions across the boundary. */
class StringsAndFaultsTest {
    @BeforeAll
    static void start() {
        Game.start(null);
        Game.run("launch\nwait 4");
    }

    private static List<String> logAfter(Runnable action) {
        Game.run("forget");
        action.run();
        GameActivity.frames(1);
        return Game.log();
    }

    private static long linesWith(List<String> log, String part) {
        return log.stream().filter(line -> line.contains(part)).count();
    }

    // Java text in, the game's log back out through a native string.
    @ParameterizedTest(name = "{0}")
    @CsvSource(delimiter = '|', value = {
        "ASCII | plain | plain",
        "Latin | Zo\u00eb | Zo\u00eb",
        "Chinese | \u9f8d\u86cb | \u9f8d\u86cb",
        "beyond U+FFFF | a\ud83d\udc09b | a\ud83d\udc09b",
        "NUL inside | a\u0000b | a",
        "a lone surrogate | x\ud83dy | x\ufffdy",
    })
    void textCrossesBothWaysUnchanged(String what, String sent, String logged) {
        String param = "{\"id\":\"3\",\"name\":\"" + sent + "\"}";
        List<String> log = logAfter(() -> FacebookPlugin.nativeCallback(7, param));
        String expected = "{\"id\":\"3\",\"name\":\"" + logged;
        assertEquals(1, linesWith(log, "FacebookMgr::OnGetResponse 7 [" + expected), log.toString());
    }

    // A number out of its range is a bad line, never hours of frames.
    @ParameterizedTest(name = "{0}")
    @CsvSource(delimiter = '|', value = {
        "wait 1e308 | SECONDS must be from 0 to 3600, not \"1e308\"",
        "wait -1 | SECONDS must be from 0 to 3600, not \"-1\"",
        "frames 2147483648 | N must be a whole number from 0 to 216000, not \"2147483648\"",
        "frames 2.5 | N must be a whole number from 0 to 216000, not \"2.5\"",
    })
    void aScriptNumberOutOfRangeIsABadLine(String line, String message) {
        IllegalArgumentException e = assertThrows(IllegalArgumentException.class, () -> Game.run(line));
        assertEquals(message, e.getMessage());
    }

    @Test
    void aNullStringIsAbsentAndNeverACrash() {
        List<String> log = logAfter(() -> FacebookPlugin.nativeCallback(7, null));
        assertTrue(log.contains("FacebookMgr::OnGetResponse 7 [NULL]"), log.toString());
        log = logAfter(() -> HostMessenger.nativeCallHandler(null));
        assertEquals(0, linesWith(log, "MessageBridge>>>>> HandleMessage"), "nothing dispatched");
        log = logAfter(() -> HostMessenger.nativeCallHandler(Game.buyAnswer(41, 1)));
        assertEquals(1, Game.messagesWithEvent("pay").stream().filter(p -> "41".equals(p.get("info"))).count());
    }

    @Test
    void anExceptionThrownInReceiveNativeMessageIsLoggedOnceAndTheGameGoesOn() {
        AtomicBoolean thrown = new AtomicBoolean();
        HostMessenger.Listener thrower = json -> {
            if (!thrown.getAndSet(true)) throw new IllegalStateException("thrown by the test\nsecond line");
        };
        HostMessenger.addListener(thrower);
        List<String> log;
        try {
            log = logAfter(() -> HostMessenger.nativeCallHandler(Game.buyAnswer(42, 1)));
        } finally {
            HostMessenger.removeListener(thrower);
        }
        assertTrue(thrown.get());
        assertEquals(1, linesWith(log, " threw "), log.toString());
        assertTrue(log.contains("HostHelper: org/game/host/HostMessenger.receiveNativeMessage(Ljava/lang/String;)V"
                + " threw java.lang.IllegalStateException: thrown by the test second line"), log.toString());
        log = logAfter(() -> HostMessenger.nativeCallHandler(Game.buyAnswer(43, 1)));
        assertEquals(0, linesWith(log, " threw "));
        List<String> paid = Game.messagesWithEvent("pay").stream().map(p -> (String) p.get("info")).toList();
        assertTrue(paid.containsAll(List.of("42", "43")), paid.toString());
        Game.run("wait 1");
        assertTrue(Game.dump("scene").get("scene") != null);
    }
}
