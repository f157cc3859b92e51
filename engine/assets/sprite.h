// Asset handles that the UI and audio models refer to. Backends load the pixels and samples behind them
// lazily, by path, the first time they are drawn or played.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct Sprite {
    static constexpr const char* kAssetKind = "Sprite";
    std::string name;  // file name without extension; the name quiz reads character names from it
    std::string path;  // absolute path of the PNG file
    int width = 0;     // pixel size as read from the PNG header (0 when the file could not be read)
    int height = 0;
    // Nine-slice borders in pixels (left, bottom, right, top); all zero means the sprite is stretched whole.
    int border[4] = {0, 0, 0, 0};
};
using SpriteRef = std::shared_ptr<const Sprite>;

struct AudioClip {
    static constexpr const char* kAssetKind = "AudioClip";
    std::string name;  // file name without extension
    std::string path;  // absolute path of the WAV/OGG file
    // Seconds of sound, from the file's header; 0 when the header could not be read (the clip then counts
    // as playing until it is stopped).
    double length = 0;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
