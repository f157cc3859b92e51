// How large a content file of each kind may be. Far above anything the game ships (its largest file is a
// font of 200 KB), they keep a broken or hostile file from taking all memory or the whole start: a content
// source refuses a larger file with an error that names it, before reading any of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct ContentLimit {
    const char* kind;  // as a message names it: "a scene", "a question bank", ...
    size_t most;       // bytes
};

// The limit for the file at `path`, by its extension.
ContentLimit contentLimit(std::string_view path);

// "\"PATH\" is N bytes, more than a scene may be (M)", the refusal every content source gives.
std::string tooLargeMessage(const std::string& path, unsigned long long size, const ContentLimit& limit);

}  // namespace engine
