package org.game.host.tests;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.List;
import java.util.Map;
import java.util.concurrent.atomic.AtomicInteger;
import org.game.host.GameActivity;
import org.game.host.HostAnswers;
import org.game.host.HostMessenger;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.MethodOrderer;
import org.junit.jupiter.api.Order;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.TestMethodOrder;

/** The Java host answers the game's video questions and purchases as the desktop host does. */
@TestMethodOrder(MethodOrderer.OrderAnnotation.class)
class AdsAndPurchasesTest {
    private static final AtomicInteger exitPrompts = new AtomicInteger();

    @BeforeAll
    static void start() {
        HostMessenger.answers().onExitRequest(exitPrompts::incrementAndGet);
        Game.start("host_faults.xml");
        Game.run(Game.WIN_SCREEN);
    }

    private static int adRequests(String type) {
        int count = 0;
        for (Map<?, ?> params : Game.messagesWithEvent("Video_Coin")) count += type.equals(params.get("type")) ? 1 : 0;
        return count;
    }

    @Test
    @Order(1)
    void aWatchedCoinVideoAnsweredFromJavaPaysOnce() {
        assertEquals(25.0, Game.stored("total_golds"));
        Game.run(Game.WIN_MENU + "wait 2.5");
        assertEquals(1, adRequests("Reward"), HostMessenger.messages().toString());
        assertEquals(1, adRequests("Video"));
        assertEquals(30.0, Game.stored("total_golds"));
        // The same answer again, as a confused host might send it.
        HostMessenger.nativeCallHandler(HostAnswers.answer("VideoCallBack", 1, "\"Video_Coin\""));
        GameActivity.frames(2);
        assertEquals(30.0, Game.stored("total_golds"));
    }

    @Test
    @Order(2)
    void aPurchaseAnsweredFromJavaOnlyReportsPay() {
        Game.run("buy 2 1\nbuy 3 0\nframes 2");
        List<Map<?, ?>> pays = Game.messagesWithEvent("pay");
        assertEquals(1, pays.size());
        assertEquals("2", pays.get(0).get("info"));
        assertEquals(30.0, Game.stored("total_golds"));
    }

    @Test
    @Order(3)
    void theBackKeyOnTheTitleScreenAsksForTheExitPrompt() {
        Game.run("scene title\nframes 2");
        GameActivity.key(GameActivity.KEY_BACK);
        GameActivity.frames(1);
        assertEquals(1, exitPrompts.get());
        assertTrue(Game.messagesWithEvent("EXIT").size() == 1);
    }
}
