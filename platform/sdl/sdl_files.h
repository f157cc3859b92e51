// The SDL backend's files outside the window: a file read whole through SDL's file streams (on Android a
// relative path names an asset of the installed package, elsewhere a path names a file), and the app's own
// folder for what it stores (SDL's per-app folder).
#pragma once

#include <string>

namespace platform::sdl {

// False with why: the path named in it, with SDL's account of the failure.
bool readWithSdl(const std::string& path, std::string& bytes, std::string& error);

// The app's internal storage on Android (SDL_AndroidGetInternalStoragePath), elsewhere SDL's per-user folder
// of the app (SDL_GetPrefPath); without a slash at the end. Empty when there is none.
std::string appFolder(const std::string& organisation, const std::string& app);

}  // namespace platform::sdl
