/*
 * Puts a mode's file type into words; a regular file has no test here, so callers rule it out
 * first.
 */
#include "platform/posix/file_kind.h"

#include <sys/stat.h>

namespace platform::posix {

const char* fileKindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a link";
    return "not a regular file";
}

}  // namespace platform::posix
