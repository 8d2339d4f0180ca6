package org.game.host.tests;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.List;
import java.util.concurrent.CopyOnWriteArrayList;
import org.Plugin.Facebook.FacebookPlugin;
import org.game.host.GameActivity;
import org.game.host.HostMessenger;

/**
 * The game on a thread that native code made and attached, with no Java code beneath its calls
 * into Java, while this class and the host's are loaded by an app's own class loader: the
 * first-launch bonus, a purchase and a social login must all reach Java.
 */
public final class NativeThreadGame {
    private static final String PROFILE = "{\"id\":\"31\",\"name\":\"Native\"}";

    private NativeThreadGame() {}

    public static void play() {
        List<Thread> senders = new CopyOnWriteArrayList<>();
        HostMessenger.addListener(json -> senders.add(Thread.currentThread()));
        FacebookPlugin.answerWith(PROFILE, "{\"data\":{\"id\":\"32\",\"name\":\"Friend\"}}");
        assertTrue(GameActivity.useNativeThread());
        Game.start(null);

        Game.run("launch\nwait 4");
        List<String> log = Game.log();
        assertEquals(1, Game.messagesWithEvent("bonus").size(), log.toString());

        Game.run("buy 2 1\nframes 2");
        assertEquals(List.of("2"), Game.messagesWithEvent("pay").stream().map(p -> p.get("info")).toList());

        Game.run("set fb_picture_service string https://127.0.0.1:1\nscene title\nframes 1\ntap 400 360\nframes 3");
        assertEquals("login", FacebookPlugin.calls().get(0).method());
        log = Game.log();
        assertTrue(log.contains("FacebookMgr::OnGetResponse 7 [" + PROFILE + "]"), log.toString());
        assertTrue(log.contains("FacebookMgr::DownloadImage FriendSize: 1"), log.toString());

        assertTrue(!senders.isEmpty());
        for (Thread sender : senders) {
            assertNotSame(Thread.currentThread(), sender);
            assertEquals("game", sender.getName(), "attached by the library under its name");
        }
        GameActivity.stop();
    }
}
