package org.game.host;

import java.util.function.Consumer;

/**
 * The host's ad, video and purchase services as the desktop host simulates
 * them: a video question is answered a little later, on the game thread.
 */
public final class HostAnswers {
    /** Whether a video is there to show, whether it is watched, and a host that never answers. */
    public record Settings(boolean videoAvailable, boolean videoWatched, boolean silent) {
        public static Settings standard() {
            return new Settings(true, true, false);
        }
    }

    public static final double AVAILABILITY_DELAY = 0.1;
    public static final double VIDEO_LENGTH = 2.0;

    private final Settings settings;
    private volatile Runnable onExitRequest = () -> System.err.println("HostAnswers: the game asks to quit");
    private volatile Consumer<String> onAd = kind -> {};

    public HostAnswers(Settings settings) {
        this.settings = settings;
    }

    /** The game asks to quit (the back key on the title screen): the phone's quit prompt. */
    public void onExitRequest(Runnable prompt) {
        onExitRequest = prompt;
    }

    /** A banner or an interstitial would show now. */
    public void onAd(Consumer<String> shown) {
        onAd = shown;
    }

    public void react(String message) {
        Object root;
        try {
            root = Json.parse(message);
        } catch (IllegalArgumentException e) {
            System.err.println("HostAnswers: not JSON: " + message);
            return;
        }
        if (!"sendAdActions".equals(Json.member(root, "calling_method_name"))) return;
        Object params = Json.member(root, "calling_method_params");
        if (Json.member(params, "type") instanceof String type
                && Json.member(params, "eventcode") instanceof String eventcode)
            reactToAdAction(type, eventcode);
    }

    /** A purchase result, as the platform's store reports it. */
    public void answerPurchase(int sku, int resultCode) {
        GameActivity.later(0, () -> HostMessenger.nativeCallHandler(answer("BuyCallBack", resultCode, Integer.toString(sku))));
    }

    /** {"to_group":"Ads_Group","calling_method_name":H,"calling_method_params":{H:{"resultCode":R,"sku":SKU}}} */
    public static String answer(String handler, int resultCode, String skuJson) {
        return "{\"to_group\":\"Ads_Group\",\"calling_method_name\":" + Json.quote(handler)
                + ",\"calling_method_params\":{" + Json.quote(handler) + ":{\"resultCode\":" + resultCode
                + ",\"sku\":" + skuJson + "}}}";
    }

    private void reactToAdAction(String type, String eventcode) {
        boolean video = type.equals("Reward") || type.equals("Video");
        if (settings.silent() && video) {
            System.err.println("HostAnswers: " + type + " " + eventcode + " left unanswered");
        } else if (type.equals("Reward")) {
            answerLater(AVAILABILITY_DELAY, answer("hasReward", settings.videoAvailable() ? 1 : 0, Json.quote(eventcode)));
        } else if (type.equals("Video")) {
            answerLater(VIDEO_LENGTH, answer("VideoCallBack", settings.videoWatched() ? 1 : 0, Json.quote(eventcode)));
        } else if (type.equals("Banner") || type.equals("Interstitial")) {
            onAd.accept(eventcode);
        } else if (type.equals("ADmeng") && eventcode.equals("EXIT")) {
            onExitRequest.run();
        }
    }

    private static void answerLater(double seconds, String message) {
        GameActivity.later(seconds, () -> HostMessenger.nativeCallHandler(message));
    }
}
