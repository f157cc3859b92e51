/*
 * Keeps one text item in the browser's local storage, with the storage calls made in JavaScript
 * and their outcome judged in C++. Each JavaScript function catches what the browser throws and
 * returns it as text, so no exception crosses into C++. Where a returned text can mean either
 * success or failure, an int written through a pointer tells which. The backend's methods pass the
 * returned pointer through take, which copies and frees it, then turn the outcome into StoredBytes
 * or a bool with its error.
 */
#include "platform/web/web_store.h"

#include <emscripten.h>

#include <cstdlib>

// Each returns a text made with malloc (the caller frees it) or null; `status` says what the null means.
// clang-format off
EM_JS(char*, mq_js_store_load, (const char* key, int* status), {
    var text = null;
    try {
        text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        // The pointer is a byte address while HEAP32 is indexed in ints, hence the shift: address
        // 4096 is index 1024.
        HEAP32[status >> 2] = 2;
        var why = 'local storage cannot be read: ' + e;
        var m = lengthBytesUTF8(why) + 1, q = _malloc(m);
        stringToUTF8(why, q, m);
        return q;
    }
    HEAP32[status >> 2] = text === null ? 0 : 1;
    if (text === null) return 0;
    var n = lengthBytesUTF8(text) + 1, p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});
EM_JS(char*, mq_js_store_save, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        var why = 'local storage refused the write: ' + e;
        var n = lengthBytesUTF8(why) + 1, p = _malloc(n);
        stringToUTF8(why, p, n);
        return p;
    }
});
EM_JS(char*, mq_js_store_set_aside, (const char* key, int* ok), {
    var k = UTF8ToString(key), out;
    try {
        var s = window.localStorage;
        var v = s.getItem(k);
        var aside = k + '.corrupt-' + Date.now();
        // A name already taken gets a counter, so a second copy in the same millisecond ends in
        // "-1" and does not overwrite the first.
        for (var i = 1; s.getItem(aside) !== null; i++) aside = k + '.corrupt-' + Date.now() + '-' + i;
        // The copy must come before the removal: if setItem throws, removeItem is not reached and
        // the item stays under its own key.
        if (v !== null) s.setItem(aside, v);
        s.removeItem(k);
        HEAP32[ok >> 2] = 1;
        out = aside;
    } catch (e) {
        HEAP32[ok >> 2] = 0;
        out = 'local storage refused to set the store aside: ' + e;
    }
    var n = lengthBytesUTF8(out) + 1, p = _malloc(n);
    stringToUTF8(out, p, n);
    return p;
});
// clang-format on

namespace platform::web {

namespace {
std::string take(char* text) {
    if (!text) return {};
    std::string out(text);
    std::free(text);
    return out;
}
}  // namespace

engine::StoredBytes LocalStorageBackend::load(size_t limit) {
    int status = 0;
    std::string text = take(mq_js_store_load(key_.c_str(), &status));
    engine::StoredBytes out;
    if (status == 0) return out;
    if (status == 2) {
        out.kind = engine::StoredBytes::Kind::Unreadable;
        out.why = std::move(text);
        return out;
    }
    // The limit counts UTF-8 bytes, not characters, and a text of exactly that size still passes.
    if (text.size() > limit) {
        out.kind = engine::StoredBytes::Kind::TooLarge;
        out.why = std::to_string(text.size()) + " bytes";
        return out;
    }
    out.kind = engine::StoredBytes::Kind::Bytes;
    out.bytes = std::move(text);
    return out;
}

bool LocalStorageBackend::save(const std::string& bytes, std::string& error) {
    char* refused = mq_js_store_save(key_.c_str(), bytes.c_str());
    if (!refused) return true;
    error = take(refused);
    return false;
}

bool LocalStorageBackend::setAside(std::string& where, std::string& error) {
    int ok = 0;
    std::string text = take(mq_js_store_set_aside(key_.c_str(), &ok));
    if (ok) {
        where = "local storage \"" + text + "\"";
        return true;
    }
    error = std::move(text);
    return false;
}

}  // namespace platform::web
