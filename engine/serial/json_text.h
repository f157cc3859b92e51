// Reading content files' JSON. Whatever the text holds, the reader answers with a value or an error that
// says where the text goes wrong (a syntax error, a number too large for a double, ...); it never throws.
#pragma once

#include <string>

#include "engine/serial/fields.h"

namespace engine::serial {

// False with "not valid JSON at byte N: why" when the text is not a JSON document.
bool readJson(const std::string& text, Json& out, std::string& error);

}  // namespace engine::serial
