// The user's own folder of an installed program (or of a build of another
// user): at the first start it gets a copy of the bundled examples, and its
// config.zrk names that copy as the data directory, so that tasks, BMP and
// printer files can be saved beside the examples.
#pragma once

#include <string>

// After the first start made the user's config.zrk in `user` (ends with
// "/") from the program folder `program` (ends with "/"): when the data
// directory it names is program's examples/ or cannot be written, the files
// of program's examples/ are copied into user's examples/ and config.zrk
// names that folder. ""
// when done or nothing was to do; otherwise a line for stderr that says
// why the data directory stays as it was (the copy's name too long for
// config.zrk, or not to be stored in it, or not to be made), or that the
// BMP and printer file names offered in it do not fit their prompt.
std::string PrepareUserFolder(const std::string& program, const std::string& user);
