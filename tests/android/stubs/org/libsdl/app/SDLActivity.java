package org.libsdl.app;

/**
 * A stand-in for SDL's activity class, so that the game's activity (app/android/java) compiles and runs in a
 * desktop JDK's VM: only what the game's activity overrides or the game calls on it. The device's build uses
 * SDL's own class, from SDL's release sources.
 */
public class SDLActivity {
    private static final java.util.List<Integer> orientations = new java.util.ArrayList<>();

    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    /** Activity's own; SDL's ends its game thread here. */
    protected void onDestroy() {}

    /** Activity's own; the stand-in keeps what it was asked. */
    public void setRequestedOrientation(int requestedOrientation) {
        synchronized (orientations) {
            orientations.add(requestedOrientation);
        }
    }

    /** What setRequestedOrientation was asked since the last take, in order. */
    public static String takeOrientations() {
        synchronized (orientations) {
            String all = orientations.toString();
            orientations.clear();
            return all;
        }
    }

    /** For the tests: the libraries the activity loads, in order. */
    public String[] libraries() {
        return getLibraries();
    }
}
