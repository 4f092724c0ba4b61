package org.ringpour.host;

/**
 * The engine's Java entry point. Host code answers the game through {@link #send}; the developer
 * screens reach the activity in front through {@link #currentActivity}.
 *
 * This class is plain Java (no android.* types) so that the same class serves the Android app and
 * the desktop game's embedded JVM.
 */
public final class GameMessages {
    /** The activity in front, set by the game's activity when it is created and cleared when it goes. */
    public static volatile Object currentActivity;

    private GameMessages() {}

    /**
     * Asks the game to call {@code methodName(text)} on its active scene object named {@code objectName}.
     * Callable from any thread: the call is queued and delivered on the game's thread before its next
     * frame. A name that matches no active object, or an object without that method, is dropped (the
     * game logs it).
     */
    public static native void send(String objectName, String methodName, String text);
}
