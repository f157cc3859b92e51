/*
 * Reads a whole file through SDL's streams and finds the app's storage folder, two independent
 * functions that signal failure by false or an empty string.
 */
#include "platform/sdl/sdl_files.h"

#include <SDL.h>

#include <cstdint>

namespace platform::sdl {

bool readWithSdl(const std::string& path, std::string& bytes, std::string& error) {
    SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb");
    if (!in) return error = "Could not open \"" + path + "\": " + SDL_GetError(), false;
    const Sint64 size = SDL_RWsize(in);
    // An unknown (negative) size gives an empty buffer here and is refused after the close; an
    // empty file succeeds.
    std::string out(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    size_t done = 0;
    while (done < out.size()) {
        const size_t got = SDL_RWread(in, out.data() + done, 1, out.size() - done);
        // A read may return less than asked, so the loop continues; zero ends it, and the length
        // check below rejects a short result.
        if (got == 0) break;
        done += got;
    }
    SDL_RWclose(in);
    if (size < 0 || done != out.size()) return error = "Could not read \"" + path + "\": " + SDL_GetError(), false;
    // Reached only after a full read, so a failure leaves the caller's bytes untouched.
    bytes = std::move(out);
    return true;
}

std::string appFolder(const std::string& organisation, const std::string& app) {
#ifdef __ANDROID__
    (void)organisation;
    (void)app;
    const char* internal = SDL_AndroidGetInternalStoragePath();
    return internal ? std::string(internal) : std::string();
#else
    char* pref = SDL_GetPrefPath(organisation.c_str(), app.c_str());
    if (!pref) return {};
    // Copied first, because SDL's string must be released with SDL_free.
    std::string folder(pref);
    SDL_free(pref);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
#endif
}

}  // namespace platform::sdl
