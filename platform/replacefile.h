// Replacing a whole file so that it is never found cut short or half written.
#pragma once

#include <string>
#include <string_view>

// Puts `contents` in the place of the file at `path` (a game path, see files.h): the bytes go to
// a new file beside it (the path with ".new"), reach the disk, and only then does the new file
// take the name, with the permission bits of the file it replaces. A file whose owner may not
// write it is not replaced, nor is a folder. False when anything fails: the old file is then as
// it was, and no new file is left beside it.
bool replaceFile(const std::string& path, std::string_view contents);
