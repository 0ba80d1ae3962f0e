// The printer port on the host: a printer stream is handed to the system's
// spooler, "lp -o raw", found on the PATH.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/rt.h"

namespace dos {

// The first executable NAME in the folders of $PATH (/usr/bin:/bin when it
// is unset; an empty entry is the current folder); false when there is none.
bool FindOnPath(std::string_view name, std::string& path);

// Hands the stream to "lp -o raw" and waits for it; false when there is no
// spooler, it cannot be started, or it took the stream and failed.
bool Spool(const std::vector<Byte>& bytes);

}  // namespace dos
