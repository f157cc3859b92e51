// The store file: the input is what a store file holds. Whatever it is, reading it answers; every value it
// reads is the integer the file says, and what reads as a store writes back to text that reads as the
// same values.
#include <map>
#include <nlohmann/json.hpp>

#include "engine/store/store.h"
#include "tests/fuzz/fuzz.h"

MYTHQUIZ_FUZZ_TARGET(store_file) {
    const std::string bytes = fuzz::text(data, size);
    std::map<std::string, int> values;
    std::string error;
    if (!engine::Store::parse(bytes, values, error)) return 0;
    const auto file = nlohmann::json::parse(bytes, nullptr, false);
    if (file.is_object() && file.contains("ints") && file["ints"].is_object())
        for (const auto& [key, value] : values) {
            const auto& written = file["ints"][key];
            FUZZ_CHECK(written.is_number_integer());
            FUZZ_CHECK(written.is_number_unsigned()
                           ? written.get<uint64_t>() == static_cast<uint64_t>(value) && value >= 0
                           : written.get<int64_t>() == value);
        }
    std::map<std::string, int> again;
    FUZZ_CHECK(engine::Store::parse(engine::Store::serialize(values), again, error));
    FUZZ_CHECK(again == values);
    return 0;
}
