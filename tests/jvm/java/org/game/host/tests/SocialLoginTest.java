package org.game.host.tests;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;
import org.Plugin.Facebook.FacebookPlugin;
import org.game.host.GameActivity;
import org.junit.jupiter.api.AfterAll;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.MethodOrderer;
import org.junit.jupiter.api.Order;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.TestMethodOrder;

/** A login from the title screen answered by the Java plug-in, and the friends' pictures fetched. */
@TestMethodOrder(MethodOrderer.OrderAnnotation.class)
class SocialLoginTest {
    // A name with a character beyond U+FFFF (a surrogate pair in Java).
    private static final String NAME = "Zo\u00eb \u9f8d \ud83d\udc09";
    private static final String PAGE = "https://example.org/\u03b6/\ud83d\udc09";
    private static PictureServer pictures;

    @BeforeAll
    static void start() throws Exception {
        pictures = new PictureServer();
        Game.start(null);
        Game.run("launch\nwait 4");
        Game.run("set fb_picture_service string " + pictures.address());
        Game.run("set fb_picture_ca_file string " + PictureServer.certificateFile());
        Game.run("set fb_page_link string " + PAGE);
        FacebookPlugin.answerWith("{\"id\":\"77\",\"name\":\"" + NAME + "\"}",
                "{\"data\":{\"id\":\"5\",\"name\":\"Max\"},\"next\":{\"id\":\"6\",\"name\":\"Kim\"}}");
    }

    @AfterAll
    static void stop() {
        pictures.close();
    }

    private static byte[] picture(String file) {
        try {
            Path path = Game.dataDir().resolve(file);
            return Files.exists(path) ? Files.readAllBytes(path) : null;
        } catch (java.io.IOException e) {
            return null;
        }
    }

    @Test
    @Order(1)
    void aLoginIsAnsweredFromJavaWithTheProfileFriendsAndPictures() {
        Game.run("scene title\nframes 1\ntap 400 360\nframes 3");
        List<FacebookPlugin.Call> calls = FacebookPlugin.calls();
        assertEquals("login", calls.get(0).method());
        assertEquals(Arrays.asList("0", null), calls.get(0).args(), "an absent text reaches Java as null");
        assertTrue(FacebookPlugin.isLogin());
        Game.framesUntil(() -> picture("5.jpg") != null && picture("6.jpg") != null, 600, "both pictures");
        assertArrayEquals(PictureServer.picture(5), picture("5.jpg"));
        assertArrayEquals(PictureServer.picture(6), picture("6.jpg"));
        assertEquals(List.of("/5/picture?type=square", "/6/picture?type=square"),
                pictures.requests().stream().sorted().toList());
        List<String> log = Game.log();
        assertTrue(log.contains("FacebookMgr::OnGetResponse 7 [{\"id\":\"77\",\"name\":\"" + NAME + "\"}]"), "the profile, unchanged");
        assertTrue(log.contains("FacebookMgr::DownloadImage FriendSize: 2"));
    }

    @Test
    @Order(2)
    void aShareAfterTheLoginPostsTheStoredLinkUnchanged() {
        assertTrue(FacebookPlugin.isLogin());
        FacebookPlugin.nativeCallback(1, "success");
        GameActivity.frames(2);
        FacebookPlugin.Call post = FacebookPlugin.calls().stream()
                .filter(c -> c.method().equals("postStatus")).findFirst().orElseThrow();
        assertEquals(Arrays.asList("5", "Name", "Caption", "Desc", PAGE, ""), post.args());
        assertNull(picture("0.jpg"));
    }
}
