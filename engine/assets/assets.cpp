#include "engine/assets/assets.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "engine/log/log.h"

namespace engine {

namespace {

// Width and height from a PNG's IHDR chunk; zeros when the bytes are not a PNG.
void pngSize(const std::string& bytes, int& w, int& h) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // 24 bytes reach just past the height: width is at 16 to 19 and height at 20 to 23, both with
    // the high byte first. On an early return w and h keep what the caller put there.
    if (bytes.size() < 24 || b(1) != 'P' || b(2) != 'N' || b(3) != 'G') return;
    w = (b(16) << 24) | (b(17) << 16) | (b(18) << 8) | b(19);
    h = (b(20) << 24) | (b(21) << 16) | (b(22) << 8) | b(23);
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Seconds of sound in a PCM WAV file: the data chunk's size over the format's bytes per second; 0 when the
// bytes are not a WAV file this can read.
double wavLength(const std::string& bytes) {
    // Reads four bytes, low byte first, with no range check: the caller makes sure that i + 3 is
    // inside the file.
    const auto u32 = [&](size_t i) {
        const auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + k])); };
        return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
    };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return 0;
    uint32_t byteRate = 0;
    // Chunks follow one another, each padded to an even size; the format chunk comes before the data.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = u32(at + 4);
        if (bytes.compare(at, 4, "fmt ") == 0) {
            if (size < 16 || at + 8 + 16 > bytes.size()) return 0;
            byteRate = u32(at + 8 + 8);
        } else if (bytes.compare(at, 4, "data") == 0) {
            // The length comes from the size in the chunk's header: 88200 bytes at 176400 bytes
            // per second give 0.5. If no format chunk came first, byteRate is still 0 and so is
            // the result.
            return byteRate > 0 ? static_cast<double>(size) / byteRate : 0;
        }
        // Steps over the 8-byte header, the body and the padding byte of an odd size: a body of 5
        // bytes moves on by 14.
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    return 0;
}

// A picture or sound the content source refuses (a FIFO, a device, a file too large) keeps its name but no
// file, so that no renderer or mixer opens the path itself: it draws a placeholder or plays nothing.
void refuseFile(std::string& path, const std::string& error) {
    Log::error(error);
    path.clear();
}

}  // namespace

Assets::Assets() {
    registerKind("Sprite", "sprites", ".png", [this](const std::string& name, const std::string& path, std::string&) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        s->path = path;
        std::string bytes, error;
        if (read(path, bytes, error))
            pngSize(bytes, s->width, s->height);
        else
            refuseFile(s->path, error);
        return std::shared_ptr<const void>(std::move(s));
    });
    registerKind("AudioClip", "audio", ".wav", [this](const std::string& name, const std::string& path, std::string&) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        c->path = path;
        std::string bytes, error;
        if (read(path, bytes, error))
            c->length = wavLength(bytes);
        else
            refuseFile(c->path, error);
        return std::shared_ptr<const void>(std::move(c));
    });
}

Assets::~Assets() = default;

void Assets::setContent(std::shared_ptr<const ContentSource> source) {
    source_ = std::move(source);
    root_ = source_ ? source_->root() : std::string();
    if (streamingFolder_.empty()) streamingFolder_ = path("streaming");
    // Names and loaded assets belong to the old source, so each kind is scanned afresh at its next
    // use. Loaders stay registered, and assets that others still hold live on through their shared
    // pointers.
    for (auto& [_, k] : kinds_) {
        k.scanned = false;
        k.paths.clear();
        k.loaded.clear();
    }
}

std::string Assets::path(const std::string& relative) const {
    if (root_.empty()) return relative;
    return root_.back() == '/' ? root_ + relative : root_ + "/" + relative;
}

std::string Assets::sourcePath(const std::string& p) const {
    // A path under the root goes to the source relative, so a package that has no folder serves it too.
    const std::string prefix = root_.empty() || root_.back() == '/' ? root_ : root_ + "/";
    // Undoes path: with root "content", "content/sprites/a.png" becomes "sprites/a.png". A path
    // outside the root is passed on unchanged.
    return !prefix.empty() && startsWith(p, prefix) ? p.substr(prefix.size()) : p;
}

bool Assets::read(const std::string& p, std::string& bytes, std::string& error) const {
    if (!source_) return error = "no content to read \"" + p + "\" from", false;
    return source_->read(sourcePath(p), bytes, error);
}

void Assets::registerKind(const std::string& kind, const std::string& folder, const std::string& extension,
                          Loader loader) {
    kinds_[kind] = Kind{folder, extension, std::move(loader), {}, {}, false};
}

Assets::Kind* Assets::kind(const std::string& name) {
    auto it = kinds_.find(name);
    if (it == kinds_.end()) return nullptr;
    if (!it->second.scanned) scan(it->second);
    return &it->second;
}

std::vector<std::string> Assets::listFolder(const std::string& folder) const {
    if (!source_) return {};
    if (auto files = source_->list(folder)) return std::move(*files);
    // A package that cannot list carries its listing.
    std::string text, error;
    if (!source_->read(ContentSource::kListingFile, text, error)) {
        Log::error("the content cannot be listed and has no " + std::string(ContentSource::kListingFile) + ": " +
                   error);
        return {};
    }
    std::vector<std::string> files;
    const std::string prefix = folder + "/";
    for (std::string_view line : splitLineViews(text))
        if (line.size() > prefix.size() && startsWith(std::string(line), prefix)) files.emplace_back(line);
    // Sorted by path, so that which of two equal names scan meets first does not depend on the
    // order of the listing.
    std::sort(files.begin(), files.end());
    return files;
}

void Assets::scan(Kind& k) {
    // Set even when there is no source, which leaves the kind empty until setContent clears the
    // mark.
    k.scanned = true;
    if (!source_) return;
    for (const std::string& file : listFolder(k.folder)) {
        const size_t slash = file.rfind('/');
        const std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
        if (base.size() <= k.extension.size() ||
            base.compare(base.size() - k.extension.size(), std::string::npos, k.extension) != 0)
            continue;
        // Subfolders are not part of the name: "sprites/ui/star.png" is "star", so names must be
        // unique across the whole kind.
        const std::string name = base.substr(0, base.size() - k.extension.size());
        auto [pos, fresh] = k.paths.emplace(name, path(file));
        if (!fresh)
            Log::warn("two assets named \"" + name + "\": " + pos->second + " and " + path(file) +
                      "; the first is used");
    }
}

std::shared_ptr<const void> Assets::findAny(const std::string& kindName, const std::string& name) {
    Kind* k = kind(kindName);
    if (!k) return nullptr;
    if (auto it = k->loaded.find(name); it != k->loaded.end()) return it->second;
    auto p = k->paths.find(name);
    if (p == k->paths.end()) return nullptr;
    std::string error;
    // A loader may call back into findAny for other assets, as the animator loader does for
    // sprites. It must not ask for its own asset, which is stored only after it returns. A failed
    // load is not stored, so the next lookup tries and logs again.
    auto a = k->loader(name, p->second, error);
    if (!a) {
        Log::error(p->second + ": " + error);
        return nullptr;
    }
    k->loaded[name] = a;
    return a;
}

std::vector<std::string> Assets::names(const std::string& kindName) {
    std::vector<std::string> out;
    if (Kind* k = kind(kindName))
        for (auto& [n, _] : k->paths) out.push_back(n);
    return out;
}

SpriteRef Assets::sprite(const std::string& name) { return find<Sprite>(name); }
AudioClipRef Assets::clip(const std::string& name) { return find<AudioClip>(name); }

std::optional<std::string> Assets::textResource(const std::string& p) const {
    // Resource paths never climb out of the resources folder.
    if (p.find("..") != std::string::npos) return std::nullopt;
    std::string bytes, error;
    const std::string file = resourcesFolder_.empty() ? "resources/" + p + ".txt" : resourcesFolder_ + "/" + p + ".txt";
    if (!read(file, bytes, error)) return std::nullopt;
    // Read as text: whatever line ends an editor saved become "\n" and a byte-order mark goes, so that a
    // list edited on another system shows no stray box at each line's end.
    const auto lines = splitLineViews(bytes);
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += '\n';
        text += lines[i];
    }
    // splitLineViews gives no empty last line for a closing line end, so it is put back here:
    // "a\r\nb\n" splits into "a" and "b" and comes out as "a\nb\n".
    if (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) text += '\n';
    return text;
}

std::string Assets::archivePath() const {
    if (source_)
        if (std::string archive = source_->archivePath(); !archive.empty()) return archive;
    return path("mythquiz.apk");
}

std::string Assets::streamingAssetsPath() const {
    if (packaged_) return "jar:file://" + archivePath() + "!/assets";
    return streamingFolder_;
}

std::optional<std::string> Assets::pathForUrl(const std::string& url) const {
    const std::string jar = "jar:file://" + archivePath() + "!/assets";
    if (startsWith(url, jar)) {
        const std::string rel = url.substr(jar.size());
        if (rel.find("..") != std::string::npos) return std::nullopt;
        // Turns a URL built on the packaged streamingAssetsPath back into a path under the
        // streaming folder, which the source can read; rel keeps its leading slash.
        return streamingFolder_ + rel;
    }
    if (startsWith(url, "file://")) return url.substr(7);
    return std::nullopt;
}

// The views point into the caller's text, which must outlive them; splitLines makes copies
// instead. Empty lines in the middle are kept, and empty text gives no lines.
std::vector<std::string_view> splitLineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    lines.reserve(text.size() / 32 + 1);
    size_t start = 0;
    while (start < text.size()) {
        // Line feeds are found fast; a carriage return can only end a line before the next one of them.
        size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) lf = text.size();
        const size_t cr = text.substr(start, lf - start).find('\r');
        if (cr == std::string_view::npos) {
            lines.push_back(text.substr(start, lf - start));
            start = lf + 1;
            continue;
        }
        lines.push_back(text.substr(start, cr));
        start += cr + 1;
        if (start == lf) ++start;  // "\r\n" is one line end
    }
    return lines;
}

std::vector<std::string> splitLines(const std::string& text) {
    const auto views = splitLineViews(text);
    return {views.begin(), views.end()};
}

UrlReader::UrlReader(const Assets& assets, std::string url) : url_(std::move(url)) {
    std::optional<std::string> under;
    if (std::optional<std::string> path = assets.pathForUrl(url_)) under = assets.sourcePath(*path);
    std::shared_ptr<const ContentSource> source = assets.content();
    if (source && source->readsInBackground()) {
        try {
            // The worker gets its own share of the source and a copy of the path worked out
            // beforehand, so it never touches assets. It does write to this object, which must
            // therefore stay in place until the thread ends.
            worker_ = std::thread([this, source, under] { readNow(source.get(), under); });
            return;
        } catch (const std::system_error&) {
            // No thread to be had after all: read here, the caller's poll finds it done.
        }
    }
    readNow(source.get(), under);
}

void UrlReader::readNow(const ContentSource* source, const std::optional<std::string>& path) {
    if (!path)
        error_ = "unsupported URL \"" + url_ + "\"";
    else if (!source)
        error_ = url_ + ": no content to read from";
    else if (!source->read(*path, text_, error_))
        error_ = url_ + ": " + error_;
    // Stored last and with release order, so a thread that sees it true through an acquire load
    // also sees the finished text_ and error_.
    done_.store(true, std::memory_order_release);
}

UrlReader::~UrlReader() {
    // Waits for a read still under way, since the worker writes to members of this object. After a
    // read in the constructor there is no thread to join.
    if (worker_.joinable()) worker_.join();
}

}  // namespace engine
