package org.mythquiz;

/**
 * The game's native side, as the host activity drives it (docs/android-host.md). The activity loads the
 * library first ({@code System.loadLibrary("mythquiz")}), which binds every method below.
 *
 * <p>Every method returns at once and never throws. Parameters are plain objects so that this class builds
 * without the Android SDK: {@code activity} is the host activity and {@code assets} its AssetManager.
 */
public final class MythQuiz {
    private MythQuiz() {}

    // ---- the activity's UI thread ---------------------------------------------------------------------

    /**
     * From Activity.onCreate. {@code archivePath} is the installed package (getApplicationInfo().sourceDir),
     * {@code filesDir} the app's files folder (getFilesDir().getPath()); the game keeps its store there.
     */
    public static native void onCreate(Object activity, Object assets, String archivePath, String filesDir);

    /** From Activity.onPause: sounds hold and game time stops before this returns. */
    public static native void onPause();

    /** From Activity.onResume: the game goes on at the next frame, as if no time had passed. */
    public static native void onResume();

    /** From Activity.onBackPressed, in place of finishing: the game presses its screen's way back. */
    public static native void onBack();

    /** From Activity.onDestroy: the game quits; its store is already on disk. */
    public static native void onDestroy();

    // ---- the game view's render thread --------------------------------------------------------------

    /** From onSurfaceChanged: the surface's size in pixels. */
    public static native void onSurface(int width, int height);

    /**
     * From onDrawFrame: one frame, at {@code frameTimeNanos} of System.nanoTime(). False once the player has
     * chosen to leave the game (the menu's leave card): the activity then finishes itself.
     */
    public static native boolean onDrawFrame(long frameTimeNanos);

    /** From the view's onTouchEvent, once per pointer: MotionEvent's masked action, its pointer id, pixels. */
    public static native void onTouch(int action, int pointer, float x, float y);

    // ---- any thread ---------------------------------------------------------------------------------

    /**
     * A call-back to the game: {@code method} of the component on the scene node named {@code node}, with one
     * text. It runs on the game's thread at its next frame; a method the game does not declare is dropped.
     */
    public static native void sendMessage(String node, String method, String arg);
}
