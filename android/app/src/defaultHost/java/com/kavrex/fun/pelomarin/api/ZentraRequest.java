package com.kavrex.fun.pelomarin.api;

import android.app.Activity;
import android.content.Context;
import android.content.SharedPreferences;
import android.os.Build;
import android.os.Handler;
import android.os.Looper;
import android.os.VibrationEffect;
import android.os.Vibrator;
import android.util.Log;

import org.ringpour.host.GameMessages;

/**
 * The host for builds without the publisher's code, so a debug APK is playable: every message is
 * logged, every rewarded video is "watched" (answered "suss" after a short delay), the switches are
 * kept in the app's preferences, vibration vibrates, and the back key on the start screen sends the
 * app to the background. The publisher's own class of this name replaces this one (see the README).
 */
public class ZentraRequest {
    private static final String TAG = "ZentraRequest";
    private static final long VIDEO_MILLIS = 1500;
    private static final Handler MAIN = new Handler(Looper.getMainLooper());

    public ZentraRequest() {}

    private static void log(String message, String argument) {
        Log.i(TAG, message + "(" + argument + ")");
    }

    private static Activity activity() {
        Object current = GameMessages.currentActivity;
        return current instanceof Activity ? (Activity) current : null;
    }

    private static SharedPreferences switches() {
        Activity a = activity();
        return a == null ? null : a.getSharedPreferences("host-switches", Context.MODE_PRIVATE);
    }

    public static void openGame(String s) { log("openGame", s); }
    public static void levelStart(String s) { log("levelStart", s); }
    public static void levelComplete(String s) { log("levelComplete", s); }
    public static void initInterstitial(String s) { log("initInterstitial", s); }
    public static void showInterstitial(String s) { log("showInterstitial", s); }
    public static void initVideo(String s) { log("initVideo", s); }
    public static void GAReport(String s) { log("GAReport", s); }
    public static void showRating(String s) { log("showRating", s); }

    public static void showVideo(String objectName) {
        log("showVideo", objectName);
        MAIN.postDelayed(new VideoWatched(objectName), VIDEO_MILLIS);
    }

    /** Tells the scene object that asked for a rewarded video that it was watched to the end. */
    private static final class VideoWatched implements Runnable {
        private final String objectName;

        VideoWatched(String objectName) {
            this.objectName = objectName;
        }

        @Override
        public void run() {
            GameMessages.send(objectName, "VideoCallback", "suss");
        }
    }

    public static void Vibrate(String length) {
        log("Vibrate", length);
        Activity a = activity();
        if (a == null) return;
        Vibrator vibrator = (Vibrator) a.getSystemService(Context.VIBRATOR_SERVICE);
        if (vibrator == null) return;
        long millis = 30;
        try {
            millis = Math.max(1, Math.min(1000, Long.parseLong(length.trim())));
        } catch (NumberFormatException ignored) {
            // keep the default length
        }
        if (Build.VERSION.SDK_INT >= 26) {
            vibrator.vibrate(VibrationEffect.createOneShot(millis, VibrationEffect.DEFAULT_AMPLITUDE));
        } else {
            vibrator.vibrate(millis);
        }
    }

    public static void setSP(String keyValue) {
        log("setSP", keyValue);
        int comma = keyValue.indexOf(',');
        SharedPreferences prefs = switches();
        if (comma < 0 || prefs == null) return;
        prefs.edit().putString(keyValue.substring(0, comma), keyValue.substring(comma + 1)).apply();
    }

    /** "true" when the value stored for the key equals the value asked about, "false" otherwise. */
    public static String getSP(String keyValue) {
        log("getSP", keyValue);
        int comma = keyValue.indexOf(',');
        SharedPreferences prefs = switches();
        if (comma < 0 || prefs == null) return "false";
        String stored = prefs.getString(keyValue.substring(0, comma), null);
        return String.valueOf(keyValue.substring(comma + 1).equals(stored));
    }

    public static void onBackPressed() {
        Log.i(TAG, "onBackPressed()");
        Activity a = activity();
        if (a != null) a.runOnUiThread(new MoveToBack(a));
    }

    /** Sends the app to the background, as the home key would, keeping the game where it is. */
    private static final class MoveToBack implements Runnable {
        private final Activity activity;

        MoveToBack(Activity activity) {
            this.activity = activity;
        }

        @Override
        public void run() {
            activity.moveTaskToBack(true);
        }
    }
}
