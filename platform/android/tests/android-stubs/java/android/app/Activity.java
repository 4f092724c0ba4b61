package android.app;

public class Activity extends android.content.Context {
    protected void onCreate(android.os.Bundle savedInstanceState) {}
    protected void onDestroy() {}
    public android.view.Window getWindow() { return null; }
    public void runOnUiThread(Runnable action) {}
    public boolean moveTaskToBack(boolean nonRoot) { return false; }
}
