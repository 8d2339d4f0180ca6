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
    private static final int WARM_UP_BATCHES = 2;
    // A leak of a byte or two a message grows the heap by this much in every batch.
    private static final long JAVA_HEAP_STEP = 512L << 10;
    private static final long NATIVE_HEAP_STEP = 128L << 10;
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

    // What is kept per message grows the heaps in every batch. A busy machine only moves
    // them in steps (another allocator arena for a sender thread, a collector's region),
    // so a batch that leaves a heap no bigger than a small step says nothing is kept,
    // however the machine is loaded.
    @Test
    void aHundredThousandMessagesLeaveNoReferencesOrHeapBehind() throws InterruptedException {
        int first = 0;
        for (; first < WARM_UP_BATCHES * BATCH; first += BATCH) sendBatch(first);
        long[] before = settledHeaps();
        long[] leastGrowth = {Long.MAX_VALUE, Long.MAX_VALUE};
        for (; first < TOTAL; first += BATCH) {
            sendBatch(first);
            long[] after = settledHeaps();
            for (int heap = 0; heap < 2; heap++)
                leastGrowth[heap] = Math.min(leastGrowth[heap], after[heap] - before[heap]);
            before = after;
        }
        assertEquals(TOTAL, paid.get());
        assertTrue(leastGrowth[0] < JAVA_HEAP_STEP, "Java heap grew in every batch, at least by " + leastGrowth[0]);
        assertTrue(leastGrowth[1] < NATIVE_HEAP_STEP,
                   "native heap grew in every batch, at least by " + leastGrowth[1]);
    }
}
