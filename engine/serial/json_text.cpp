#include "engine/serial/json_text.h"

#include <algorithm>

#include "engine/core/utf8.h"

namespace engine::serial {

namespace {

// Finds where reading stopped; only asked once a read has failed.
struct StopPosition : nlohmann::json_sax<Json> {
    size_t at = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        at = position;
        return false;
    }
};

}  // namespace

size_t tooDeepAt(std::string_view text, int deepest) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

bool readJson(const std::string& text, Json& out, std::string& error) {
    if (const size_t at = tooDeepAt(text, kDeepestJson); at != std::string_view::npos) {
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        error = "nested deeper than " + std::to_string(kDeepestJson) + " levels at line " + std::to_string(line) +
                " (byte " + std::to_string(at) + ")";
        return false;
    }
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::exception& ex) {
        // A syntax error knows its byte; a range error (a number beyond a double) does not, so ask again.
        StopPosition stop;
        Json::sax_parse(text, &stop);
        // The reader's message quotes the token it stopped on, which may be the rest of the file.
        error = "not valid JSON at byte " + std::to_string(stop.at) + ": " + utf8::shortened(ex.what(), 160);
    }
    return false;
}

}  // namespace engine::serial
