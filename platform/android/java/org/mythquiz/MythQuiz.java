package org.mythquiz;

/**
 * The game's native side that its host reaches (docs/android-host.md): the call-backs' way in. SDL's activity
 * loads the game's library (MythQuizActivity.getLibraries), which binds the method below; SDL then runs the
 * game on a thread of its own.
 *
 * <p>Builds without the Android SDK, so that the same class runs in a desktop JDK's VM for the tests.
 */
public final class MythQuiz {
    private MythQuiz() {}

    /**
     * A call-back to the game, from any thread at any time: {@code method} of the component on the scene node
     * named {@code node}, with one text. It runs on the game's thread at its next frame; a method the game does
     * not declare is dropped. Returns at once and never throws.
     */
    public static native void sendMessage(String node, String method, String arg);
}
