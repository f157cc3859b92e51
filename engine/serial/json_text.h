// Reading content files' JSON. Whatever the text holds, the reader answers with a value or an error that
// says where the text goes wrong (a syntax error, a number too large for a double, ...); it never throws.
#pragma once

#include <string>
#include <string_view>

#include "engine/serial/fields.h"

namespace engine::serial {

// Lists and objects nested deeper than this are refused before they are read: whatever later walks a value
// (copies it, compares it, writes it out in an error) then stays far from the end of any thread's stack.
// A scene's own nesting (kDeepestNesting nodes, each an object in a list) fits well inside it.
inline constexpr int kDeepestJson = 256;

// False with "not valid JSON at byte N: why" when the text is not a JSON document, and with "nested deeper
// than 256 levels at line L (byte B)" when it nests too deep.
bool readJson(const std::string& text, Json& out, std::string& error);

// Where a text first nests deeper than `deepest` lists and objects (strings skipped): its byte, or npos.
size_t tooDeepAt(std::string_view text, int deepest);

}  // namespace engine::serial
