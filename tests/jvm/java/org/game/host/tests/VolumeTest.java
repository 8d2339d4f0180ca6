package org.game.host.tests;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.concurrent.atomic.AtomicInteger;
import org.game.host.GameActivity;
import org.game.host.HostMessenger;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/**
 * 100,000 messages each way. A batch is handed over from another thread and
 * handled within one native frame, so a local reference kept per message
 * would pass the VM's capacity there and -Xcheck:jni would say so (the
 * test's run fails on that warning).
 */
class VolumeTest {
    private static final int TOTAL = 100_000;
    private static final int BATCH = 10_000;
    private static final long JAVA_HEAP_SLACK = 4L << 20;
    private static final long NATIVE_HEAP_SLACK = 4L << 20;
    private static final AtomicInteger paid = new AtomicInteger();

    @BeforeAll
    static void start() {
        Game.start(null);
        Game.run("launch\nwait 4");
        HostMessenger.addListener(json -> {
            if (json.contains("\"eventcode\":\"pay\"")) paid.incrementAndGet();
        });
    }

    private static void sendBatch(int first) throws InterruptedException {
        Thread sender = new Thread(() -> {
            for (int i = first; i < first + BATCH; i++) HostMessenger.nativeCallHandler(Game.buyAnswer(i, 1));
        });
        sender.start();
        sender.join();
        GameActivity.frames(1);
        assertEquals(first + BATCH, paid.get());
        forgetRecords();
    }

    // The records kept for inspection: the log, the sounds, the host's own list.
    private static void forgetRecords() {
        Game.run("forget");
        HostMessenger.forgetMessages();
    }

    private static long[] settledHeaps() {
        Runtime runtime = Runtime.getRuntime();
        System.gc();
        System.gc();
        return new long[] {runtime.totalMemory() - runtime.freeMemory(), Game.heapBytes()};
    }

    @Test
    void aHundredThousandMessagesLeaveNoReferencesOrHeapBehind() throws InterruptedException {
        for (int first = 0; first < 2 * BATCH; first += BATCH) sendBatch(first);
        long[] before = settledHeaps();
        for (int first = 2 * BATCH; first < TOTAL; first += BATCH) sendBatch(first);
        long[] after = settledHeaps();
        assertEquals(TOTAL, paid.get());
        assertTrue(after[0] - before[0] < JAVA_HEAP_SLACK, "Java heap grew by " + (after[0] - before[0]));
        assertTrue(after[1] - before[1] < NATIVE_HEAP_SLACK, "native heap grew by " + (after[1] - before[1]));
    }
}
