package org.game.host.tests;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.concurrent.CyclicBarrier;
import org.game.host.GameActivity;
import org.game.host.HostMessenger;
import org.Plugin.Facebook.FacebookPlugin;
import org.game.host.Json;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/** Messages from four Java threads at once, while the game runs its frames. */
class ThreadsTest {
    private static final int THREADS = 4;
    private static final int EACH = 500;
    private static final List<Integer> paidSkus = new CopyOnWriteArrayList<>();
    private static final List<Thread> payThreads = new CopyOnWriteArrayList<>();

    @BeforeAll
    static void start() {
        Game.start(null);
        Game.run("launch\nwait 4");
        // Every purchase answer is handled by sending "pay" with its sku: the
        // thread that sends it is the one the answer was handled on.
        HostMessenger.addListener(json -> {
            Object params = Json.member(Json.parse(json), "calling_method_params");
            if (!"pay".equals(Json.member(params, "eventcode"))) return;
            paidSkus.add(Integer.parseInt((String) Json.member(params, "info")));
            payThreads.add(Thread.currentThread());
        });
    }

    @Test
    void eachThreadsOrderIsKeptAndAllAreHandledOnTheGameThread() throws Exception {
        CyclicBarrier together = new CyclicBarrier(THREADS);
        List<Thread> senders = new ArrayList<>();
        for (int t = 1; t <= THREADS; t++) {
            int base = t * 10000;
            Thread sender = new Thread(() -> {
                try {
                    together.await();
                } catch (Exception e) {
                    throw new IllegalStateException(e);
                }
                for (int i = 0; i < EACH; i++) HostMessenger.nativeCallHandler(Game.buyAnswer(base + i, 1));
            }, "sender " + t);
            senders.add(sender);
            sender.start();
        }
        // Frames go on while they send; once all are done, one more frame hands over the rest.
        while (senders.stream().anyMatch(Thread::isAlive)) GameActivity.frames(1);
        for (Thread sender : senders) sender.join();
        GameActivity.frames(1);

        assertEquals(THREADS * EACH, paidSkus.size());
        for (Thread thread : payThreads) assertSame(Game.thread(), thread);
        int[] next = new int[THREADS + 1];
        for (int sku : paidSkus) {
            int t = sku / 10000;
            assertEquals(next[t], sku % 10000, "thread " + t + " out of order");
            next[t]++;
        }
    }

    @Test
    void aPluginEventFromAnotherThreadWaitsForTheGameThreadsNextFrame() throws Exception {
        String line = "FacebookMgr::OnGetResponse 7 [{\"id\":\"9\",\"name\":\"elsewhere\"}]";
        Game.run("forget");
        Thread plugin = new Thread(() -> FacebookPlugin.nativeCallback(7, "{\"id\":\"9\",\"name\":\"elsewhere\"}"));
        plugin.start();
        plugin.join();
        assertFalse(Game.log().contains(line), "handled on the plug-in's thread");
        GameActivity.frames(1);
        assertTrue(Game.log().contains(line));
    }
}
