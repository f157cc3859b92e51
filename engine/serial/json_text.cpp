#include "engine/serial/json_text.h"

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

bool readJson(const std::string& text, Json& out, std::string& error) {
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::exception& ex) {
        // A syntax error knows its byte; a range error (a number beyond a double) does not, so ask again.
        StopPosition stop;
        Json::sax_parse(text, &stop);
        error = "not valid JSON at byte " + std::to_string(stop.at) + ": " + ex.what();
    }
    return false;
}

}  // namespace engine::serial
