package org.Plugin.Facebook;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import org.game.host.GameActivity;

/**
 * The social plug-in's class: the static calls the game makes on its thread,
 * and the events it sends back through nativeCallback. This host answers as
 * the desktop host does: a login sets the session and answers a frame later
 * with its own event, then the profile (event 7) and the friend list (event 8).
 */
public final class FacebookPlugin {
    static {
        System.loadLibrary("game");
    }

    public static final int PROFILE_EVENT = 7;
    public static final int FRIENDS_EVENT = 8;

    /** One call the game made, with its arguments as strings (null stays null). */
    public record Call(String method, List<String> args) {}

    private static final List<Call> calls = new ArrayList<>();
    private static volatile boolean session;
    private static volatile String profile = "{\"id\":\"1001\",\"name\":\"Robin\"}";
    private static volatile String friends =
            "{\"data\":{\"id\":\"2001\",\"name\":\"Ada\"},\"friend_2\":{\"id\":\"2002\",\"name\":\"Ben\"}}";

    private FacebookPlugin() {}

    /** One event to the game; from a thread other than the game's it is handled at its next frame. */
    public static native void nativeCallback(int event, String param);

    /** The texts of events 7 and 8 that a login answers with. */
    public static void answerWith(String profileJson, String friendsJson) {
        profile = profileJson;
        friends = friendsJson;
    }

    public static void login(int code, String text) {
        record("login", Integer.toString(code), text);
        session = true;
        answerLater(code, "success");
        answerLater(PROFILE_EVENT, profile);
        answerLater(FRIENDS_EVENT, friends);
    }

    public static void logout(int code) {
        record("logout", Integer.toString(code));
        session = false;
        answerLater(code, "success");
    }

    public static boolean isLogin() {
        return session;
    }

    public static void postStatus(int code, String name, String caption, String description, String link,
            String picture) {
        record("postStatus", Integer.toString(code), name, caption, description, link, picture);
        answerLater(code, session ? "success" : "not logged in");
    }

    /** Every call so far, in order. */
    public static List<Call> calls() {
        synchronized (calls) {
            return new ArrayList<>(calls);
        }
    }

    private static void record(String method, String... args) {
        synchronized (calls) {
            calls.add(new Call(method, Arrays.asList(args)));
        }
    }

    private static void answerLater(int event, String param) {
        GameActivity.later(0, () -> nativeCallback(event, param));
    }
}
