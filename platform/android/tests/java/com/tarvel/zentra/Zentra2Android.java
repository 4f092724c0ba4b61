package com.tarvel.zentra;

/** Stand-in for the diagnostic class: answers a JSON status, or null once `silent` is set. */
public class Zentra2Android {
    public static volatile boolean silent;

    public Zentra2Android() {}

    public String test2(String res) {
        if (silent) return null;
        return "{\"ret\":7,\"msg\":\"ok\",\"result\":\"" + res + "\",\"severTime\":1766540000}";
    }

    public static void setSilent(String on) { silent = Boolean.parseBoolean(on); }
}
