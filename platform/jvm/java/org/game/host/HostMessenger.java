package org.game.host;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CopyOnWriteArrayList;

/**
 * The bridge class of the game's JSON messages. The game calls
 * receiveNativeMessage on its thread for every message it sends; the host
 * sends its messages with nativeCallHandler, from any thread.
 */
public final class HostMessenger {
    static {
        System.loadLibrary("game");
    }

    /** Something that looks at every message the game sends, on the game thread. */
    public interface Listener {
        void onMessage(String json);
    }

    private static final List<String> received = new ArrayList<>();
    private static final List<Listener> listeners = new CopyOnWriteArrayList<>();
    private static volatile HostAnswers answers = new HostAnswers(HostAnswers.Settings.standard());

    private HostMessenger() {}

    /** One message to the game; from a thread other than the game's it is handled at its next frame. */
    public static native void nativeCallHandler(String json);

    public static void receiveNativeMessage(String json) {
        synchronized (received) {
            received.add(json);
        }
        answers.react(json);
        for (Listener listener : listeners) listener.onMessage(json);
    }

    public static void useAnswers(HostAnswers hostAnswers) {
        answers = hostAnswers;
    }

    public static HostAnswers answers() {
        return answers;
    }

    public static void addListener(Listener listener) {
        listeners.add(listener);
    }

    public static void removeListener(Listener listener) {
        listeners.remove(listener);
    }

    /** Every message so far, in order. */
    public static List<String> messages() {
        synchronized (received) {
            return new ArrayList<>(received);
        }
    }

    public static void forgetMessages() {
        synchronized (received) {
            received.clear();
        }
    }
}
