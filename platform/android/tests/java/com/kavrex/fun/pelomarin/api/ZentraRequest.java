package com.kavrex.fun.pelomarin.api;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

import org.ringpour.host.GameMessages;

/**
 * Stand-in for the publisher's host class, for the JVM tests: every message is recorded as
 * "name(argument)" (or "name()" for a call without argument), with the number of objects made.
 * Rewarded videos are answered "suss" from a thread of their own, as an ad SDK's callback would;
 * the call waits for that thread, so a scripted run sees the answer at its next frame.
 */
public class ZentraRequest {
    private static final List<String> received = new ArrayList<>();
    private static final Map<String, String> switches = new HashMap<>();
    private static final List<Thread> answering = new ArrayList<>();
    private static int made;

    public ZentraRequest() {
        synchronized (received) {
            ++made;
        }
    }

    private static void record(String entry) {
        synchronized (received) {
            received.add(entry);
        }
    }

    private static void answerLater(String objectName, String method, String text) {
        Thread t = new Thread(() -> GameMessages.send(objectName, method, text), "ad-callback");
        synchronized (received) {
            answering.add(t);
        }
        t.start();
    }

    public static void openGame(String s) {
        record("openGame(" + s + ")");
        if (System.getenv("RINGPOUR_STANDIN_ANSWER_STORM") != null) startAnswerStorm();
    }

    /**
     * With RINGPOUR_STANDIN_ANSWER_STORM in the environment: a daemon thread answers the HUD
     * without pause for as long as the process lives, through the game's quitting and its exit.
     */
    private static void startAnswerStorm() {
        Thread storm = new Thread(() -> {
            try {
                for (long i = 0;; ++i) {
                    GameMessages.send("GamePanel", "VideoCallback", "storm " + i);
                    // Some thousand answers a second: each is an unexpected status, which the game
                    // may answer with a popup of its own.
                    if (i % 4 == 0) Thread.sleep(1);
                }
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }, "answer-storm");
        storm.setDaemon(true);
        storm.start();
    }
    public static void levelStart(String s) { record("levelStart(" + s + ")"); }
    public static void levelComplete(String s) { record("levelComplete(" + s + ")"); }
    public static void initInterstitial(String s) { record("initInterstitial(" + s + ")"); }
    public static void showInterstitial(String s) { record("showInterstitial(" + s + ")"); }
    public static void initVideo(String s) { record("initVideo(" + s + ")"); }
    public static void GAReport(String s) { record("GAReport(" + s + ")"); }
    public static void showRating(String s) { record("showRating(" + s + ")"); }
    public static void Vibrate(String s) { record("Vibrate(" + s + ")"); }
    public static void onBackPressed() { record("onBackPressed()"); }

    public static void showVideo(String objectName) throws InterruptedException {
        record("showVideo(" + objectName + ")");
        answerLater(objectName, "VideoCallback", "suss");
        awaitAnswers("");
    }

    public static void setSP(String keyValue) {
        record("setSP(" + keyValue + ")");
        int comma = keyValue.indexOf(',');
        synchronized (switches) {
            switches.put(keyValue.substring(0, comma), keyValue.substring(comma + 1));
        }
    }

    public static String getSP(String keyValue) {
        record("getSP(" + keyValue + ")");
        int comma = keyValue.indexOf(',');
        synchronized (switches) {
            String stored = switches.get(keyValue.substring(0, comma));
            return String.valueOf(keyValue.substring(comma + 1).equals(stored));
        }
    }

    // --- for the tests only ---

    public static String echo(String s) { return s; }
    public static String threadCount(String unused) { return String.valueOf(Thread.getAllStackTraces().size()); }
    public static String answerNull(String s) { return null; }
    public static void explode(String s) { throw new IllegalStateException("host failed on " + s); }

    /** Everything received since the last call, one entry a line, and the number of objects made. */
    public static String drain() {
        synchronized (received) {
            String out = made + "\n" + String.join("\n", received);
            received.clear();
            made = 0;
            return out;
        }
    }

    /** Waits for every answer thread started so far. */
    public static void awaitAnswers(String unused) throws InterruptedException {
        List<Thread> threads;
        synchronized (received) {
            threads = new ArrayList<>(answering);
            answering.clear();
        }
        for (Thread t : threads) t.join();
    }

    /** Sends `objectName,method,text` from a new thread and waits for it. */
    public static void answerFromThread(String request) throws InterruptedException {
        String[] parts = request.split(",", 3);
        answerLater(parts[0], parts[1], parts[2]);
        awaitAnswers("");
    }
}
