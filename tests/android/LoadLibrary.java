package org.mythquiz.test;

import org.mythquiz.MythQuiz;
import org.mythquiz.MythQuizActivity;

/**
 * Loads libmythquiz.so the way SDL's activity does (System.loadLibrary of the game's activity's last
 * library, whose JNI_OnLoad binds the call-backs' native), then sends a call-back through it. Exits 1 and
 * says why when the activity does not name the library last. Arguments: none.
 */
public final class LoadLibrary {
    private LoadLibrary() {}

    public static void main(String[] args) {
        String[] libraries = new MythQuizActivity().libraries();
        String game = libraries[libraries.length - 1];
        if (!game.equals("mythquiz")) fail("the activity's last library, which SDL runs, is " + game);
        System.loadLibrary(game);
        MythQuiz.sendMessage("AdEmpty", "ReceiveRewardFromAndroid", "Reward");
        System.out.println("the library bound its natives");
    }

    private static void fail(String why) {
        System.out.println(why);
        System.exit(1);
    }
}
