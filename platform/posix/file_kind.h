// What a path that is not a regular file is, as a message names it.
#pragma once

#include <sys/types.h>

namespace platform::posix {

// "a folder", "a FIFO", "a device", "a socket", "a link"; "not a regular file" for anything else.
const char* fileKindName(mode_t mode);

}  // namespace platform::posix
