package org.game.host;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import org.Plugin.Facebook.FacebookPlugin;

/**
 * Runs the headless driver's scripts through the Java host: the host's side
 * (messages, plug-in events, purchases, the record of the game's messages)
 * is this Java code across the native boundary, frames and touches go
 * through the activity, and every other line to the game's own driver.
 * Must be used on the game thread.
 */
public final class ScriptRunner {
    /** An hour of game time at most a line, as the game's own driver allows. */
    private static final long MAX_SECONDS = 3600;

    /** Runs one line; answers what it printed (dumps), "" for most lines. */
    public String run(String line) {
        String text = line.strip();
        String[] words = words(text);
        if (words.length == 0) return "";
        String rest = text.substring(words[0].length()).strip();
        switch (words[0]) {
            case "launch" -> {
                arguments(words, 0, 0);
                if (!GameActivity.launch()) throw new IllegalArgumentException("the launch failed or ran before");
            }
            case "wait" -> {
                arguments(words, 1, 1);
                double seconds = number(words[1], "SECONDS");
                if (!(seconds >= 0 && seconds <= MAX_SECONDS))
                    throw new IllegalArgumentException(
                            "SECONDS must be from 0 to " + MAX_SECONDS + ", not \"" + words[1] + "\"");
                GameActivity.frames((long) Math.ceil(seconds * 60 - 1e-9));
            }
            case "frames" -> {
                arguments(words, 1, 1);
                GameActivity.frames(wholeNumber(words[1], "N", 0, MAX_SECONDS * 60));
            }
            case "tap" -> {
                arguments(words, 2, 2);
                GameActivity.tap((float) number(words[1], "X"), (float) number(words[2], "Y"));
            }
            case "host" -> {
                if (rest.isEmpty()) throw new IllegalArgumentException("usage: host JSON");
                HostMessenger.nativeCallHandler(rest);
            }
            case "fb" -> pluginEvent(rest);
            case "buy" -> {
                arguments(words, 2, 2);
                HostMessenger.answers().answerPurchase((int) number(words[1], "SKU"), (int) number(words[2], "RESULT"));
            }
            case "dump" -> {
                if (words.length == 2 && words[1].equals("host")) return hostDump();
                return GameActivity.command(text);
            }
            default -> {
                return GameActivity.command(text);
            }
        }
        return "";
    }

    /** {"dump":"host","messages":[...]}: every message the game sent, as the JSON it was. */
    public static String hostDump() {
        return "{\"dump\":\"host\",\"messages\":[" + String.join(",", HostMessenger.messages()) + "]}\n";
    }

    /**
     * java org.game.host.ScriptRunner --resources DIR --data-dir DIR --script FILE|- [--level-file FILE]
     * [--seed N] [--screen WxH] [--verbose]: the driver's exit codes (0, 1 no start, 2 bad line).
     */
    public static void main(String[] args) throws IOException {
        Path resources = null, data = null, levelFile = null;
        String script = null, seed = null;
        int width = 800, height = 1280;
        boolean verbose = false;
        for (int i = 0; i < args.length; i++) {
            String value = i + 1 < args.length && !args[i].equals("--verbose") ? args[i + 1] : null;
            if (value == null && !args[i].equals("--verbose")) usage(args[i] + " needs a value");
            switch (args[i]) {
                case "--resources" -> resources = Path.of(value).toAbsolutePath();
                case "--data-dir" -> data = Path.of(value).toAbsolutePath();
                case "--level-file" -> levelFile = Path.of(value).toAbsolutePath();
                case "--script" -> script = value;
                case "--seed" -> seed = value;
                case "--screen" -> {
                    String[] size = value.split("x");
                    width = Integer.parseInt(size[0]);
                    height = Integer.parseInt(size[1]);
                }
                case "--verbose" -> verbose = true;
                default -> usage("unknown option " + args[i]);
            }
            if (!args[i].equals("--verbose")) i++;
        }
        if (resources == null || data == null || script == null) usage("--resources, --data-dir and --script are needed");
        Files.createDirectories(data);
        if (!GameActivity.start(resources, data, levelFile, width, height, verbose)) System.exit(1);
        ScriptRunner runner = new ScriptRunner();
        if (seed != null) runner.run("seed " + seed);
        System.exit(runner.runAll(script));
    }

    private int runAll(String script) throws IOException {
        BufferedReader in = script.equals("-")
                ? new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8))
                : Files.newBufferedReader(Path.of(script), StandardCharsets.UTF_8);
        String name = script.equals("-") ? "standard input" : script;
        int number = 0;
        for (String line; (line = in.readLine()) != null;) {
            number++;
            try {
                System.out.print(run(line));
                System.out.flush();
            } catch (IllegalArgumentException e) {
                System.err.printf("driver: %s line %d \"%s\": %s%n", name, number, line.strip(), e.getMessage());
                return 2;
            }
        }
        return 0;
    }

    private static void usage(String why) {
        System.err.println("ScriptRunner: " + why);
        System.exit(2);
    }

    private static void pluginEvent(String rest) {
        String[] parts = rest.split("\\s+", 2);
        if (rest.isEmpty()) throw new IllegalArgumentException("usage: fb EVENT [PARAM]");
        int event = (int) number(parts[0], "EVENT");
        FacebookPlugin.nativeCallback(event, parts.length > 1 ? parts[1].strip() : null);
    }

    // The words before a comment.
    private static String[] words(String text) {
        List<String> words = new ArrayList<>();
        for (String word : text.split("\\s+")) {
            if (word.startsWith("#")) break;
            if (!word.isEmpty()) words.add(word);
        }
        return words.toArray(new String[0]);
    }

    private static void arguments(String[] words, int least, int most) {
        int count = words.length - 1;
        if (count < least || count > most)
            throw new IllegalArgumentException("wrong number of arguments for " + words[0]);
    }

    private static long wholeNumber(String word, String what, long min, long max) {
        try {
            long value = Long.parseLong(word);
            if (value >= min && value <= max) return value;
        } catch (NumberFormatException e) {
            // said below, as for a number out of range
        }
        throw new IllegalArgumentException(
                what + " must be a whole number from " + min + " to " + max + ", not \"" + word + "\"");
    }

    private static double number(String word, String what) {
        try {
            return Double.parseDouble(word);
        } catch (NumberFormatException e) {
            throw new IllegalArgumentException(what + " must be a number, not \"" + word + "\"");
        }
    }
}
