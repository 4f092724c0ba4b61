package android.os;

public abstract class Vibrator {
    public void vibrate(long milliseconds) {}
    public void vibrate(VibrationEffect effect) {}
}
