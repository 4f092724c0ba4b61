package org.ringpour.game;

import android.os.Build;
import android.os.Bundle;
import android.util.Log;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;

import org.libsdl.app.SDLActivity;
import org.ringpour.host.GameMessages;

/**
 * The game's activity: SDL's activity running the game's native library, portrait, full screen. It
 * makes itself the current activity for the engine (the developer screens call it), and tells the
 * game where the display's safe area is (no notch, rounded corner or gesture bar).
 */
public class RingpourActivity extends SDLActivity {
    private static final String TAG = "ringpour";
    private static volatile String insets = "0,0,0,0";

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "ringpour"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        GameMessages.currentActivity = this;
        View root = getWindow().getDecorView();
        root.setOnApplyWindowInsetsListener(new SafeAreaListener());
    }

    /** Keeps the latest safe-area insets for the game, then lets the view apply them as usual. */
    private static final class SafeAreaListener implements View.OnApplyWindowInsetsListener {
        SafeAreaListener() {}

        @Override
        public WindowInsets onApplyWindowInsets(View view, WindowInsets windowInsets) {
            insets = describe(windowInsets);
            return view.onApplyWindowInsets(windowInsets);
        }
    }

    @Override
    protected void onDestroy() {
        if (GameMessages.currentActivity == this) GameMessages.currentActivity = null;
        super.onDestroy();
    }

    /** The safe-area insets in display pixels, "left,top,right,bottom"; the game asks for them. */
    public static String safeInsets() {
        return insets;
    }

    private static String describe(WindowInsets in) {
        int left, top, right, bottom;
        if (Build.VERSION.SDK_INT >= 30) {
            // Bars, the cutout, and the strip where the system takes swipes (the gesture bar).
            android.graphics.Insets i = in.getInsets(WindowInsets.Type.systemBars()
                    | WindowInsets.Type.displayCutout() | WindowInsets.Type.mandatorySystemGestures());
            left = i.left;
            top = i.top;
            right = i.right;
            bottom = i.bottom;
        } else {
            left = in.getSystemWindowInsetLeft();
            top = in.getSystemWindowInsetTop();
            right = in.getSystemWindowInsetRight();
            bottom = in.getSystemWindowInsetBottom();
            if (Build.VERSION.SDK_INT >= 28) {
                DisplayCutout cutout = in.getDisplayCutout();
                if (cutout != null) {
                    left = Math.max(left, cutout.getSafeInsetLeft());
                    top = Math.max(top, cutout.getSafeInsetTop());
                    right = Math.max(right, cutout.getSafeInsetRight());
                    bottom = Math.max(bottom, cutout.getSafeInsetBottom());
                }
            }
        }
        return left + "," + top + "," + right + "," + bottom;
    }

    // --- the developer screens' calls ---

    /** The first developer button. */
    public void test(String text) {
        Log.i(TAG, "activity test(" + text + ")");
    }

    /** The second developer button: answered by calling test2 back on the developer screen. */
    public void test2(String res) {
        Log.i(TAG, "activity test2(" + res + ")");
        GameMessages.send("AndroidInterface", "test2", res);
    }
}
