// PLATFORM      Android: the content packaged in the application's assets/ folder.
//
// IMPLEMENTS    engine::ContentSource over an AssetReader, the seam in front of the package (SDL's file streams,
//               which read the package's assets on the device and a folder laid out like assets/ elsewhere, or a
//               map of files in tests):
//               read (a content-relative path, or the jar:file://<archive>!/assets/<name> URL of a packaged file,
//               mapped to its asset name), no listing (Assets reads files.txt, which packaging writes),
//               reads in the background (the asset manager may be used from any thread), archivePath (the
//               installed package, as the activity tells it).
//
//               The packaged layout (platform/android/package_assets.cmake): every content folder under
//               assets/ as it stands, except streaming/, whose files sit at the top of assets/, where a URL into
//               the package says they are: content "streaming/Question/Ques1.csv" is the asset
//               "Question/Ques1.csv" and the URL jar:file://<archive>!/assets/Question/Ques1.csv.
//
// LIMITATIONS   Only files inside the package: an absolute path, a URL into another archive and a name with an
//               empty, "." or ".." part are not in it.
//
// DEPENDENCIES  the engine's content source.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/content_source.h"

namespace platform::android {

class AssetReader {
public:
    virtual ~AssetReader() = default;
    // Reads the asset `name` ("scenes/Init.json", relative to assets/) whole; false with why.
    virtual bool read(const std::string& name, std::string& bytes, std::string& error) const = 0;
};

class AssetContent : public engine::ContentSource {
public:
    // `root` is what the paths that Assets hands out begin with: empty on the device, where the backend opens
    // a sprite or a sound by its asset name, and the folder that stands in for assets/ elsewhere.
    AssetContent(std::shared_ptr<const AssetReader> reader, std::string archivePath, std::string root = {});

    std::string root() const override { return root_; }
    bool read(const std::string& path, std::string& bytes, std::string& error) const override;
    bool readsInBackground() const override { return true; }
    std::string archivePath() const override { return archive_; }

    // The asset that a content-relative path or a URL into the package names; none when it names none.
    std::optional<std::string> assetName(const std::string& path) const;

    // Where packaging puts the content's packaged-assets folder: the top of assets/.
    static constexpr const char* kStreamingFolder = "streaming/";

private:
    std::shared_ptr<const AssetReader> reader_;
    std::string archive_, root_;
};

}  // namespace platform::android
