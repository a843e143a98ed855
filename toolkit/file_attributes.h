#pragma once
// What a file carries besides its bytes, which a new file written to take its place must carry
// too: its owner, group and mode, and its extended attributes (the access control list among
// them, as the attribute "system.posix_acl_access").
#include <sys/stat.h>

// Gives the new file open as `to` what the old file open as `from` (described by `st`) carries, as
// far as this process may. True only when all of it came over, so that the new file may replace
// the old one by rename without losing any of it.
bool CarryFileAttributes(int from, const struct stat& st, int to);
