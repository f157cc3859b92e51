package org.mythquiz.test;

import java.util.ArrayList;
import java.util.List;
import org.mythquiz.MythQuiz;

/**
 * Host activities for the JVM tests of the bridge (tests/android): each records every call that reaches it,
 * and the variants differ in their fields and in what their methods do.
 */
public final class TestHosts {
    private TestHosts() {}

    private static final List<String> calls = new ArrayList<>();
    private static volatile Thread lastCaller;

    static synchronized void record(String call) {
        calls.add(call);
        lastCaller = Thread.currentThread();
    }

    /** Every call since the last take, one a line, and forgets them. */
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    /** The name of the thread that made the last call, and whether the VM still counts it as running. */
    public static String lastCallerName() {
        Thread t = lastCaller;
        return t == null ? "" : t.getName();
    }

    public static boolean lastCallerAlive() {
        Thread t = lastCaller;
        return t != null && t.isAlive();
    }

    /** Sends a call-back from a thread of its own, as an ad network's thread would, and waits for it to end. */
    public static void sendFromThread(String node, String method, String arg) throws InterruptedException {
        Thread t = new Thread(() -> MythQuiz.sendMessage(node, method, arg), "ad-network");
        t.start();
        t.join();
    }

    /** Every method the game calls on its host, and the one the platform calls to turn the screen; no fields. */
    public static class Methods {
        public void ADShowKaiPing() { record("ADShowKaiPing"); }
        public void ADShowBanner() { record("ADShowBanner"); }
        public void ADShowChaPing() { record("ADShowChaPing"); }
        public void ADShowNative() { record("ADShowNative"); }
        public void ADShowNative_IntervalTime() { record("ADShowNative_IntervalTime"); }
        public void ADShowNative_IntervalNumber() { record("ADShowNative_IntervalNumber"); }
        public void ADShowQuit() { record("ADShowQuit"); }
        public void MoreExciting() { record("MoreExciting"); }
        public void ADShowMobileType() { record("ADShowMobileType"); }
        public void YinSiZhengCe() { record("YinSiZhengCe"); }
        public void DisableShowBanner() { record("DisableShowBanner"); }
        public void EnableShowBanner() { record("EnableShowBanner"); }
        public void DestroyNativeAd() { record("DestroyNativeAd"); }
        public void CloseAD() { record("CloseAD"); }
        public void OpenAD() { record("OpenAD"); }
        public void SignOutOnlyAccount() { record("SignOutOnlyAccount"); }
        public void SetLandscape() { record("SetLandscape"); }
        public void SetPortrait() { record("SetPortrait"); }
        public void ADShowReward(String text) { record("ADShowReward(" + text + ")"); }
        public void setRequestedOrientation(int orientation) { record("setRequestedOrientation(" + orientation + ")"); }
    }

    /** A host without either field. */
    public static class Bare extends Methods {}

    /** Both fields as the game reads them. */
    public static class Oppo extends Methods {
        public static String platformName = "OPPO";
        public boolean EnableAD = true;
    }

    /** A platform name in the wrong case, advertising off. */
    public static class LowerCase extends Methods {
        public static String platformName = "oppo";
        public boolean EnableAD = false;
    }

    public static class NullName extends Methods {
        public static String platformName = null;
        public boolean EnableAD = true;
    }

    /** Both fields with the right names and the wrong types. */
    public static class WrongTypes extends Methods {
        public static int platformName = 2;
        public String EnableAD = "true";
    }

    /** Both fields with the right names and types, static where the game reads an instance field and back. */
    public static class WrongKinds extends Methods {
        public String platformName = "OPPO";
        public static boolean EnableAD = true;
    }

    /** A host whose methods fail: an exception, an error, and one that will not even describe itself. */
    public static class Throwing extends Oppo {
        @Override
        public void ADShowBanner() {
            super.ADShowBanner();
            throw new IllegalStateException("no banner loaded");
        }

        @Override
        public void ADShowReward(String text) {
            super.ADShowReward(text);
            throw new AssertionError("video player crashed");
        }

        @Override
        public void ADShowNative() {
            super.ADShowNative();
            throw new Unspeakable();
        }
    }

    static final class Unspeakable extends RuntimeException {
        private static final long serialVersionUID = 1L;

        @Override
        public String toString() {
            throw new IllegalStateException("not even this");
        }
    }

    /** Answers a rewarded video at once, from inside the call, on the caller's thread. */
    public static class Instant extends Oppo {
        @Override
        public void ADShowReward(String text) {
            super.ADShowReward(text);
            MythQuiz.sendMessage("AdEmpty", "ReceiveRewardFromAndroid", "Reward");
        }
    }

    /** An activity that reads aloud: its speech object records what it is asked and has a Mandarin voice only. */
    public static class Speaking extends Methods {
        private final Speech speech = new Speech();
        public Object mythquizSpeech() { return speech; }
    }

    public static class Speech {
        public boolean canSpeak(String language) {
            record("canSpeak(" + language + ")");
            return language.equals("zh-CN");
        }
        public void speak(String text, String language) { record("speak(" + text + "," + language + ")"); }
        public void stopSpeaking() { record("stopSpeaking"); }
    }

    /** An activity whose speech engine cannot be made. */
    public static class SpeechFails extends Methods {
        public Object mythquizSpeech() { throw new IllegalStateException("no speech engine"); }
    }
}
