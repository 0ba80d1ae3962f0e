// Where config.zrk lives: beside the driver files in the program's folder,
// or, when the user cannot write that folder (an installed program, a build
// of another user), in the user's own configuration folder. Paths are host
// bytes.
#pragma once

#include <string>

namespace dos {

// $XDG_CONFIG_HOME/zerk/ when that is an absolute path, else
// $HOME/.config/zerk/; "" when neither is known.
std::string UserConfDir(const char* xdg_config_home, const char* home);

// The folder of config.zrk for the program folder `program` (ends with
// "/"): "" (the program folder itself) when the user can write it; else the
// user's folder, created with a copy of the program folder's config.zrk
// when it has none yet ("" when it cannot be made); `made` tells that this
// start made that copy. installed: the program folder is an install's data
// folder (P/share/zerk), which the program never writes: the user's folder
// even when the program's could be written (by root).
struct ConfDirChoice {
  std::string dir;
  bool made = false;
};
ConfDirChoice ChooseConfDir(const std::string& program, bool installed = false);

// The folder config.zrk is read from for the program folder `program`, as
// ChooseConfDir would choose it, with nothing created or copied (a run that
// writes no config.zrk): the user's folder when it holds a config.zrk and
// the program folder cannot be written (or is an install's), else "" (the
// program folder).
std::string FindConfDir(const std::string& program, bool installed = false);

// Copies a regular file whole or not at all; anything else (a FIFO would
// stop the start in its open) is not copied. False when nothing was copied.
bool CopyFileWhole(const std::string& from, const std::string& to);

// Copies the regular files of the folder `from` that the folder `to` lacks
// into it, each whole, making `to` when it is missing; files `to` holds
// already are kept. False when `from` is no folder or a file or `to` could
// not be made.
bool CopyMissingFiles(const std::string& from, const std::string& to);

// The folder chosen for this run; "" means the program folder.
void SetConfDir(std::string dir);
const std::string& ConfDir();

}  // namespace dos
