package org.mythquiz;

import java.util.logging.Logger;
import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's own (its surface, GLES context, sound, touches, keys and lifecycle) loading the
 * game's library after SDL's, with the host methods and fields the game asks for (docs/android-host.md).
 * Each method here only logs: a publisher subclasses this activity, overrides what its advertising and store
 * libraries do, and answers through the three call-backs below.
 *
 * <p>The game calls these methods on SDL's game thread; one that must touch views posts that work to the UI
 * thread and returns.
 */
public class MythQuizActivity extends SDLActivity {
    private static final Logger LOG = Logger.getLogger("mythquiz");

    /** The store this build is for: "VIVO", "MI" or "OPPO" (case matters). Set before the game starts. */
    public static String platformName = "VIVO";

    /** The host's advertising switch, read once by the menu's chest; later changes go through SetEnableAD. */
    public boolean EnableAD = true;

    @Override
    protected String[] getLibraries() {
        // The game's library last: SDL runs its SDL_main.
        return new String[] {"SDL2", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "mythquiz"};
    }

    // ---- call-backs to the game, from any thread ------------------------------------------------------

    /** The answer to the last ADShowReward: "Reward" when watched to the end, a text containing "fail" else. */
    public void ReceiveRewardFromAndroid(String result) {
        MythQuiz.sendMessage("AdEmpty", "ReceiveRewardFromAndroid", result);
    }

    /** The host's advertising switch for the menu's chest: "true" or "false". */
    public void SetEnableAD(String enabled) {
        MythQuiz.sendMessage("AdModuleManager", "SetEnableAD", enabled);
    }

    /** Hides the menu's reward chest after a delay in seconds, as text ("0", "1.5"). */
    public void HideChestPanel(String delaySeconds) {
        MythQuiz.sendMessage("AdModuleManager", "HideChestPanel", delaySeconds);
    }

    // ---- what the game asks of its host ---------------------------------------------------------------

    public void ADShowKaiPing() { asked("ADShowKaiPing"); }
    public void ADShowBanner() { asked("ADShowBanner"); }
    public void ADShowChaPing() { asked("ADShowChaPing"); }
    public void ADShowNative() { asked("ADShowNative"); }
    public void ADShowNative_IntervalTime() { asked("ADShowNative_IntervalTime"); }
    public void ADShowNative_IntervalNumber() { asked("ADShowNative_IntervalNumber"); }
    public void ADShowQuit() { asked("ADShowQuit"); }
    public void MoreExciting() { asked("MoreExciting"); }
    public void ADShowMobileType() { asked("ADShowMobileType"); }
    public void YinSiZhengCe() { asked("YinSiZhengCe"); }
    public void DisableShowBanner() { asked("DisableShowBanner"); }
    public void EnableShowBanner() { asked("EnableShowBanner"); }
    public void DestroyNativeAd() { asked("DestroyNativeAd"); }
    public void CloseAD() { asked("CloseAD"); }
    public void OpenAD() { asked("OpenAD"); }
    public void SignOutOnlyAccount() { asked("SignOutOnlyAccount"); }
    public void SetLandscape() { asked("SetLandscape"); }
    public void SetPortrait() { asked("SetPortrait"); }

    /**
     * A rewarded video. Every request is answered exactly once, or the game waits on: without a video to
     * show, this build answers "not watched" at once.
     */
    public void ADShowReward(String tag) {
        asked("ADShowReward " + tag);
        ReceiveRewardFromAndroid("Reward fail: this build shows no videos");
    }

    // ---- reading aloud -------------------------------------------------------------------------------

    private Object speech;
    private boolean speechTried;

    /**
     * The phone's own reader (MythQuizSpeech, on the system's TextToSpeech), made the first time the game
     * asks; null where it cannot be made, and the game then shows no speaker buttons. Found by name so that
     * this class also compiles where the Android SDK's classes are not (the desktop's tests).
     */
    public synchronized Object mythquizSpeech() {
        if (!speechTried) {
            speechTried = true;
            try {
                speech = Class.forName("org.mythquiz.MythQuizSpeech").getConstructors()[0].newInstance(this);
            } catch (ReflectiveOperationException | LinkageError | RuntimeException e) {
                LOG.info("no reading aloud: " + e);
            }
        }
        return speech;
    }

    @Override
    protected void onDestroy() {
        super.onDestroy();
        synchronized (this) {
            if (speech == null) return;
            try {
                speech.getClass().getMethod("shutdown").invoke(speech);
            } catch (ReflectiveOperationException | RuntimeException e) {
                LOG.info("reading aloud did not shut down: " + e);
            }
            speech = null;
        }
    }

    private static void asked(String what) {
        LOG.info("host: " + what);
    }
}
