package org.mythquiz;

import android.app.Activity;
import android.os.Bundle;
import android.speech.tts.TextToSpeech;
import java.util.Locale;

/**
 * Reading aloud on Android: the system's TextToSpeech, reached by the game through the activity. The
 * activity that runs the game makes one and hands it over from a method the native side asks for by name:
 *
 * <pre>
 *   private MythQuizSpeech speech;
 *   public Object mythquizSpeech() {
 *       if (speech == null) speech = new MythQuizSpeech(this);
 *       return speech;
 *   }
 *   // and in onDestroy: if (speech != null) speech.shutdown();
 * </pre>
 *
 * The native side calls canSpeak, speak and stopSpeaking from the game's thread. The engine starts in the
 * background: until it is ready, and for good when it fails or has no voice for the language, canSpeak
 * says no and the game hides its speaker buttons (docs/android.md).
 */
public final class MythQuizSpeech implements TextToSpeech.OnInitListener {
    private final TextToSpeech tts;
    private volatile boolean ready;
    private volatile boolean failed;
    private String language = "";

    public MythQuizSpeech(Activity activity) {
        tts = new TextToSpeech(activity.getApplicationContext(), this);
    }

    @Override
    public void onInit(int status) {
        ready = status == TextToSpeech.SUCCESS;
        failed = !ready;
        if (failed) android.util.Log.w("mythquiz", "the speech engine did not start: nothing is read aloud");
    }

    /** Whether a voice for the language (a BCP 47 tag, "zh-CN") is there and the engine is up. */
    public synchronized boolean canSpeak(String languageTag) {
        if (!ready) return false;
        if (!languageTag.equals(language)) {
            int result = tts.setLanguage(Locale.forLanguageTag(languageTag));
            if (result == TextToSpeech.LANG_MISSING_DATA || result == TextToSpeech.LANG_NOT_SUPPORTED) return false;
            language = languageTag;
        }
        return true;
    }

    /** Reads the text, cutting whatever was being read. */
    public synchronized void speak(String text, String languageTag) {
        if (!canSpeak(languageTag)) return;
        tts.speak(text, TextToSpeech.QUEUE_FLUSH, new Bundle(), "mythquiz");
    }

    public void stopSpeaking() {
        if (ready) tts.stop();
    }

    public void shutdown() {
        ready = false;
        tts.shutdown();
    }
}
