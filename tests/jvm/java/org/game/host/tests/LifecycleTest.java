package org.game.host.tests;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.nio.file.Path;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicReference;
import org.game.host.GameActivity;
import org.game.host.HostMessenger;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/** What a phone's activity does to the game as it is rebuilt: stop and start, new render threads. */
class LifecycleTest {
    private static final AtomicInteger exitPrompts = new AtomicInteger();

    @BeforeAll
    static void listen() {
        HostMessenger.answers().onExitRequest(exitPrompts::incrementAndGet);
    }

    @AfterEach
    void stop() {
        GameActivity.stop();
        HostMessenger.forgetMessages();
    }

    private static void launchIn(Path dir) {
        HostMessenger.forgetMessages();
        Game.startIn(dir, null);
        Game.run("launch\nwait 4");
    }

    /** Runs work on a new thread and waits for it to end; what it threw is thrown here. */
    private static void onAnotherThread(Runnable work) throws Throwable {
        AtomicReference<Throwable> thrown = new AtomicReference<>();
        Thread thread = new Thread(() -> {
            try {
                work.run();
            } catch (Throwable t) {
                thrown.set(t);
            }
        }, "another thread");
        thread.start();
        thread.join();
        if (thrown.get() != null) throw thrown.get();
    }

    @Test
    void aStoppedGameStartsAndLaunchesAgainWithItsStoreAndScenesBuiltAnew() {
        Path first = Game.newDataDir();
        launchIn(first);
        assertEquals(1, Game.messagesWithEvent("bonus").size());
        Game.run("set total_golds int 77");
        GameActivity.stop();

        // A new writable directory: a first launch again, nothing kept from the last run.
        launchIn(Game.newDataDir());
        assertEquals(1, Game.messagesWithEvent("bonus").size());
        assertEquals(20.0, Game.stored("total_golds"));
        assertTrue(Game.run("dump scene").contains("\"type\":\"StartScene\""));
        GameActivity.stop();

        // The first directory again: its store as the first run left it.
        launchIn(first);
        assertEquals(0, Game.messagesWithEvent("bonus").size());
        assertEquals(77.0, Game.stored("total_golds"));
        assertTrue(Game.run("dump scene").contains("\"type\":\"StartScene\""));
    }

    @Test
    void aNewRenderThreadTakesTheGameOverOnceTheOldOneHasEnded() throws Throwable {
        CountDownLatch launched = new CountDownLatch(1);
        CountDownLatch refused = new CountDownLatch(1);
        AtomicReference<Throwable> thrown = new AtomicReference<>();
        Thread first = new Thread(() -> {
            try {
                Game.start(null);
                Game.run("launch\nwait 4");
            } catch (Throwable t) {
                thrown.set(t);
            } finally {
                launched.countDown();
            }
            try {
                refused.await();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }, "first render thread");
        first.start();
        assertTrue(launched.await(120, TimeUnit.SECONDS), "the first thread's launch");
        if (thrown.get() != null) throw thrown.get();
        // While the first lives, its frames are its own.
        IllegalStateException e = assertThrows(IllegalStateException.class, () -> GameActivity.frames(1));
        assertEquals("not the game thread", e.getMessage());
        refused.countDown();
        first.join();

        Game.run("frames 1");
        List<String> log = Game.log();
        assertTrue(log.contains("GameActivity: a new thread takes the game over"), log.toString());
        String reloaded = log.stream().filter(l -> l.endsWith(" pictures reloaded")).findFirst().orElse("");
        assertTrue(Integer.parseInt(reloaded.split(" ")[1]) > 0, reloaded);
        Game.run("buy 2 1\nframes 2");
        assertEquals(List.of("2"), Game.messagesWithEvent("pay").stream().map(p -> p.get("info")).toList());
    }

    @Test
    void noticesAndInputFromAnotherThreadWaitForTheGameThreadsNextFrame() throws Throwable {
        Game.start(null);
        Game.run("launch\nwait 4\nscene title\nframes 2");
        int before = exitPrompts.get();
        onAnotherThread(() -> {
            GameActivity.pause();
            GameActivity.resume();
            GameActivity.key(GameActivity.KEY_BACK);
        });
        assertEquals(before, exitPrompts.get(), "handled on the calling thread");
        GameActivity.frames(1);
        assertEquals(before + 1, exitPrompts.get());
    }

    @Test
    void aSecondStartOnTheGameThreadIsANewSurfaceAndTheGameGoesOn() {
        Game.start(null);
        Game.run("launch\nwait 4\nforget");
        Game.startIn(Game.dataDir(), null);
        assertTrue(Game.log().stream().anyMatch(l -> l.endsWith(" pictures reloaded")));
        Game.run("buy 2 1\nframes 2");
        assertEquals(1, Game.messagesWithEvent("pay").size());
    }
}
