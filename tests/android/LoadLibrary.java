package org.mythquiz.test;

import java.io.File;
import java.nio.file.Files;
import org.mythquiz.MythQuiz;

/**
 * Loads libmythquiz.so the way the host activity does (System.loadLibrary, whose JNI_OnLoad binds the
 * natives) and plays the menu for a few frames through it. Exits 1 and says why when the game did not reach
 * its host or its files folder. Arguments: the packaged assets folder.
 */
public final class LoadLibrary {
    private LoadLibrary() {}

    public static void main(String[] args) throws Exception {
        System.loadLibrary("mythquiz");
        File files = Files.createTempDirectory("mythquiz-load-library").toFile();
        MythQuiz.onCreate(new TestHosts.Oppo(), args[0], "/data/app/org.mythquiz/base.apk", files.getPath());
        MythQuiz.onResume();
        MythQuiz.onSurface(540, 960);
        long now = 5_000_000_000L;
        for (int i = 0; i < 5; i++) MythQuiz.onDrawFrame(now += 16_666_667L);
        MythQuiz.sendMessage("AdEmpty", "ReceiveRewardFromAndroid", "Reward");
        MythQuiz.onDrawFrame(now += 16_666_667L);
        MythQuiz.onPause();
        MythQuiz.onDestroy();

        String calls = TestHosts.takeCalls();
        boolean stored = new File(files, "mythquiz/prefs.json.lock").exists();
        File[] left = new File(files, "mythquiz").listFiles();
        for (File f : left == null ? new File[0] : left) f.delete();
        new File(files, "mythquiz").delete();
        files.delete();
        if (!calls.contains("setRequestedOrientation(1)")) fail("the menu did not turn the screen: " + calls);
        if (!stored) fail("no store in the files folder");
        System.out.println("the library played the menu");
    }

    private static void fail(String why) {
        System.out.println(why);
        System.exit(1);
    }
}
