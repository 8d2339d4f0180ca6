package org.game.host.tests;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertSame;

import java.util.List;
import java.util.Map;
import java.util.concurrent.CopyOnWriteArrayList;
import org.game.host.HostMessenger;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

class FirstLaunchTest {
    private static final List<Thread> senders = new CopyOnWriteArrayList<>();

    @BeforeAll
    static void start() {
        HostMessenger.addListener(json -> senders.add(Thread.currentThread()));
        Game.start(null);
    }

    @Test
    void theFirstRunGiftArrivesInReceiveNativeMessageOnTheGameThread() {
        Game.run("launch\nwait 4");
        List<Map<?, ?>> bonus = Game.messagesWithEvent("bonus");
        assertEquals(1, bonus.size(), HostMessenger.messages().toString());
        assertEquals("coin,1,20,20", bonus.get(0).get("info"));
        assertEquals("User_Group", bonus.get(0).get("to_group"));
        assertEquals(20.0, Game.stored("total_golds"));
        assertEquals(HostMessenger.messages().size(), senders.size());
        for (Thread sender : senders) assertSame(Game.thread(), sender);
    }
}
