// The game on Android, through SDL's own port: SDL's activity (our MythQuizActivity, a subclass of
// org.libsdl.app.SDLActivity) runs SDL_main on a thread of its own, and SDL_main runs the one player
// (app/player.h) as the desktop's window loop does, with the host activity over JNI in place of the simulated
// host. SDL draws (GLES 2), sounds, and turns fingers, the back key and the activity's comings and goings
// into its events (platform/sdl); the content is read through SDL's file streams, which read the package's
// assets there; the store lies in SDL's per-app folder.
//
// The same code runs on this machine, in a JDK's VM with SDL's offscreen driver and a folder laid out like
// assets/ (tests/android); only the calls into SDL's Android port itself (sdl_main.cpp) are left out here.
#pragma once

#include <jni.h>

#include <memory>
#include <string>

#include "app/player.h"
#include "platform/android/asset_content.h"

namespace platform::android {
class JniHost;
class JniSpeech;
}  // namespace platform::android
namespace platform::sdl {
class SdlPlatform;
}

namespace app::android {

// The package's assets through SDL's file streams (SDL_RWFromFile): by their names on the device, where SDL
// reads them from the package, and under `prefix` (a folder and a slash) elsewhere.
class SdlAssets : public platform::android::AssetReader {
public:
    explicit SdlAssets(std::string prefix) : prefix_(std::move(prefix)) {}
    bool read(const std::string& name, std::string& bytes, std::string& error) const override;

private:
    std::string prefix_;
};

struct AndroidGameOptions {
    JNIEnv* env = nullptr;
    jobject activity = nullptr;  // the host activity (stays the caller's); null: no host, every call fails
    // Empty on the device, where SDL opens the package's assets by name; elsewhere a folder laid out like
    // assets/ (what the android_assets target writes).
    std::string assetsFolder;
    std::string archivePath;  // the installed package: the packaged files' URLs name it
    std::string storeFolder;  // the app's own folder; the store goes to <folder>/mythquiz/
    bool offscreen = false;   // SDL's offscreen driver (the tests)
};

class AndroidGame {
public:
    AndroidGame();
    ~AndroidGame();
    AndroidGame(const AndroidGame&) = delete;
    AndroidGame& operator=(const AndroidGame&) = delete;

    // False with why when SDL gives nothing to draw with. A world that cannot be set up is logged, and the
    // frames then run on an empty screen, as everywhere.
    bool start(const AndroidGameOptions& options, std::string& error);
    // One frame at SDL's clock, or at `now`; false once the game has ended (the player chose to leave, or
    // the system ends the app).
    bool frame();
    bool frameAt(double now);
    // The game quits (its store written) and SDL is let go. Safe to call twice.
    void shutdown();

    Player& player() { return player_; }
    platform::sdl::SdlPlatform* screen() { return screen_.get(); }

private:
    std::unique_ptr<platform::android::JniHost> host_;
    std::unique_ptr<platform::android::JniSpeech> speech_;
    std::unique_ptr<platform::sdl::SdlPlatform> screen_;
    Player player_;
};

// SDL_main's loop: frames at the display's pace until the game ends; the process's status.
int runAndroidGame(const AndroidGameOptions& options);

}  // namespace app::android
