// Content on disk: sprites and clips by name, text resources by path, the packaged-assets ("streaming")
// folder and the URL reader that reads from it. The content root is the repository's content/ folder on
// desktop and in tests; the web and Android builds package the same tree.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/assets/sprite.h"

namespace engine {

class Assets {
public:
    Assets();
    ~Assets();

    // Points every lookup at a content folder (holding sprites/, audio/, anims/, resources/, streaming/).
    void setContentRoot(std::string root);
    const std::string& contentRoot() const { return root_; }

    SpriteRef sprite(const std::string& name);
    AudioClipRef clip(const std::string& name);
    // Any registered kind by name ("Sprite", "AudioClip", "AnimatorController", ...); null when unknown.
    std::shared_ptr<const void> findAny(const std::string& kind, const std::string& name);
    template <class T>
    std::shared_ptr<const T> find(const std::string& name) {
        return std::static_pointer_cast<const T>(findAny(T::kAssetKind, name));
    }
    // A further kind of asset: files under content/<folder> with the extension, loaded on first use.
    using Loader = std::function<std::shared_ptr<const void>(const std::string& name, const std::string& path,
                                                             std::string& error)>;
    void registerKind(const std::string& kind, const std::string& folder, const std::string& extension, Loader loader);
    // Names of every asset of a kind (for --check).
    std::vector<std::string> names(const std::string& kind);

    // The text resource at content/resources/<path>.txt (path without extension), or none.
    std::optional<std::string> textResource(const std::string& path) const;

    // The packaged-assets folder as the game sees it: a plain folder path, or on a (simulated) device the
    // "jar:file://<archive>!/assets" form that only the URL reader can open.
    std::string streamingAssetsPath() const;
    void setStreamingFolder(std::string folder) { streamingFolder_ = std::move(folder); }
    const std::string& streamingFolder() const { return streamingFolder_; }
    void setPackagedArchive(bool packaged) { packaged_ = packaged; }
    // Where the game may write (the store's folder).
    std::string dataPath() const { return dataPath_; }
    void setDataPath(std::string p) { dataPath_ = std::move(p); }

    // Maps a file:// or jar:file://<archive>!/assets/... URL to a file on disk; none for anything else.
    std::optional<std::string> fileForUrl(const std::string& url) const;
    std::string archivePath() const;

private:
    struct Kind {
        std::string folder, extension;
        Loader loader;
        std::map<std::string, std::string> paths;  // name -> file
        std::map<std::string, std::shared_ptr<const void>> loaded;
        bool scanned = false;
    };
    Kind* kind(const std::string& name);
    void scan(Kind& k);

    std::string root_;
    std::string streamingFolder_;
    std::string dataPath_;
    bool packaged_ = false;
    std::map<std::string, Kind> kinds_;
};

// Reads a whole file as UTF-8 lines (a leading byte-order mark dropped; "\n", "\r\n" and "\r" all end a line).
bool readAllLines(const std::string& path, std::vector<std::string>& lines, std::string& error);
bool readAllText(const std::string& path, std::string& text, std::string& error);
// Splits text into lines as readAllLines does.
std::vector<std::string> splitLines(const std::string& text);
// The same lines as views into the text (no copies; the text must outlive them).
std::vector<std::string_view> splitLineViews(std::string_view text);

// Reads a URL in the background; the caller polls isDone() once a frame.
class UrlReader {
public:
    UrlReader(const Assets& assets, std::string url);
    ~UrlReader();
    UrlReader(const UrlReader&) = delete;
    UrlReader& operator=(const UrlReader&) = delete;
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Valid once done: the bytes, or an error text (empty on success).
    const std::string& text() const { return text_; }
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }

private:
    std::string url_;
    std::string text_, error_;
    std::atomic<bool> done_{false};
    std::thread worker_;
};

}  // namespace engine
