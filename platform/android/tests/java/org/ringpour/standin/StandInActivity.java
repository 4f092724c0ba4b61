package org.ringpour.standin;

import java.util.ArrayList;
import java.util.List;

import org.ringpour.host.GameMessages;

/**
 * Stand-in for the activity in front, for the JVM tests. "test2" answers as the Android side does:
 * it calls test2 back on the diagnostics object, from another thread.
 */
public class StandInActivity {
    private static final List<String> received = new ArrayList<>();

    public void test(String s) {
        synchronized (received) {
            received.add("test(" + s + ")");
        }
    }

    public void test2(String s) throws InterruptedException {
        synchronized (received) {
            received.add("test2(" + s + ")");
        }
        Thread t = new Thread(() -> GameMessages.send("AndroidInterface", "test2", s));
        t.start();
        t.join();
    }

    public static void install(String on) {
        GameMessages.currentActivity = Boolean.parseBoolean(on) ? new StandInActivity() : null;
    }

    public static String drain() {
        synchronized (received) {
            String out = String.join("\n", received);
            received.clear();
            return out;
        }
    }
}
