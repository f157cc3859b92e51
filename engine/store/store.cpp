#include "engine/store/store.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The store's text is JSON, which holds UTF-8 only; the JSON writer's own check decides.
bool storable(const std::string& key) {
    try {
        (void)Json(key).dump();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

// A key as a log line can show it: broken bytes become the replacement character.
std::string shown(const std::string& key) { return Json(key).dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

Store::Store() = default;
Store::~Store() = default;

std::string Store::serialize(const std::map<std::string, int>& values) {
    // Compact: an indented store grew with every rewrite of a large file and cost its parse time again.
    Json j;
    j["version"] = 1;
    j["ints"] = Json::object();
    for (auto& [k, v] : values) j["ints"][k] = v;
    return j.dump() + "\n";
}

bool Store::parse(const std::string& bytes, std::map<std::string, int>& out, std::string& error,
                  std::vector<std::string>* refused) {
    auto j = Json::parse(bytes, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!j.is_object() || !j.contains("ints") || !j["ints"].is_object()) {
        error = "missing the \"ints\" object";
        return false;
    }
    constexpr auto kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    std::map<std::string, int> values;
    for (auto& [k, v] : j["ints"].items()) {
        // An integer that an int cannot hold would wrap into another value: it is refused for its key alone.
        bool outside = false;
        if (v.is_number_unsigned())
            outside = v.get<uint64_t>() > static_cast<uint64_t>(kMax);
        else if (v.is_number_integer())
            outside = v.get<int64_t>() < kMin || v.get<int64_t>() > kMax;
        else if (v.is_number_float()) {
            // Digits beyond 64 bits arrive as a floating-point number.
            const double d = v.get<double>();
            if (!(std::isfinite(d) && d == std::floor(d) && (d < kMin || d > kMax))) {
                error = "the value of \"" + k + "\" is not an integer";
                return false;
            }
            outside = true;
        } else {
            error = "the value of \"" + k + "\" is not an integer";
            return false;
        }
        if (outside) {
            if (refused)
                refused->push_back("the value of " + shown(k) + " (" + v.dump() + ") is outside the integer range");
            continue;
        }
        values[k] = v.get<int>();
    }
    out = std::move(values);
    return true;
}

void Store::open(std::unique_ptr<StoreBackend> backend) {
    backend_ = std::move(backend);
    values_.clear();
    writeFailing_ = false;
    if (!backend_) return;
    const std::string name = "Persistent store " + backend_->describe();
    // Another game on the same folder: read what it keeps, never write over it.
    const std::string refusal = backend_->claim();
    bool writable = refusal.empty();
    if (!writable) Log::error(name + ": " + refusal + "; this game reads it and keeps its changes in memory");

    const StoredBytes stored = backend_->load(kMaxBytes);
    std::string problem;  // why the stored bytes are not used
    switch (stored.kind) {
        case StoredBytes::Kind::Nothing:
            break;
        case StoredBytes::Kind::Unreadable:
            // Something that is not ours to move: never written over; this run keeps its changes in memory.
            Log::error(name + ": " + stored.why + "; left as it is, changes stay in memory");
            writable = false;
            break;
        case StoredBytes::Kind::TooLarge:
            problem = "is too large (" + stored.why + ")";
            break;
        case StoredBytes::Kind::Bytes: {
            std::string error;
            std::vector<std::string> refused;
            if (!parse(stored.bytes, values_, error, &refused)) {
                problem = "is corrupt (" + error + ")";
                values_.clear();
            }
            for (const std::string& r : refused) Log::warn(name + ": " + r + "; that key is left unset");
            break;
        }
    }
    if (!problem.empty()) {
        std::string where, error;
        if (!writable)
            Log::error(name + " " + problem + "; starting empty");
        else if (backend_->setAside(where, error))
            Log::error(name + " " + problem + "; set aside as " + where + ", starting empty");
        else {
            Log::error(name + " " + problem + " and could not be set aside (" + error +
                       "); left as it is, starting empty, changes stay in memory");
            writable = false;
        }
    }
    if (!writable) backend_.reset();
}

int Store::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Store::setInt(const std::string& key, int value) {
    if (!storable(key)) {
        Log::error("Persistent store: the key " + shown(key) + " is not valid UTF-8; not stored");
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    const std::optional<int> before = it == values_.end() ? std::nullopt : std::optional<int>(it->second);
    values_[key] = value;
    if (persist()) return;
    if (before)
        values_[key] = *before;
    else
        values_.erase(key);
    Log::error("Persistent store: no room for " + shown(key) + " (the store holds at most " +
               std::to_string(kMaxBytes) + " bytes); not stored");
}

bool Store::hasKey(const std::string& key) const { return values_.count(key) > 0; }

void Store::deleteKey(const std::string& key) {
    if (values_.erase(key)) persist();
}

void Store::deleteAll() {
    values_.clear();
    persist();
}

bool Store::persist() {
    const std::string bytes = serialize(values_);
    // A store that grew past the limit would be set aside at the next start, with everything in it.
    if (bytes.size() > kMaxBytes) return false;
    if (!backend_) return true;
    std::string error;
    if (backend_->save(bytes, error)) {
        writeFailing_ = false;
        return true;
    }
    if (!writeFailing_)
        Log::error("Persistent store " + backend_->describe() + ": " + error +
                   "; this change and later ones are not on disk until a write succeeds");
    writeFailing_ = true;
    return true;
}

bool Store::flush() {
    if (writeFailing_) persist();
    return !writeFailing_;
}

}  // namespace engine
