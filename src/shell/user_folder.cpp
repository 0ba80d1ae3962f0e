#include "shell/user_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include "dos/conf_dir.h"
#include "dos/dos.h"
#include "model/state.h"
#include "settings/conf.h"

namespace {

constexpr std::size_t kDirMax = 255;  // the capacity of the data directory in config.zrk
// The graphics prompts for a BMP or printer file hold 80 characters: the
// data directory, "\" and a name of 8.3.
constexpr std::size_t kOfferedDirMax = 80 - 1 - 12;

bool IsFolder(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool SameFolder(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && S_ISDIR(sa.st_mode) && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Why config.zrk cannot name the folder, or "".
std::string Unstorable(const std::string& folder) {
  if (folder.size() > kDirMax) return "its name is longer than the 255 characters config.zrk holds";
  // Read back upper-cased and looked up without regard to case, it must
  // lead to this very folder.
  if (!SameFolder(dos::HostPath(ConfDirAsRead(folder)), folder))
    return "config.zrk cannot hold its name (a line end, \"{\" or \"\\\" in it, or a folder beside one of its "
           "folders whose name differs only in case)";
  return {};
}

}  // namespace

std::string PrepareUserFolder(const std::string& program, const std::string& user) {
  const std::string conf = user + "config.zrk";
  SettingsState s;
  {
    dos::TextFile f;
    f.Assign(conf);
    if (f.Reset() != 0 || ReadConfSettings(f, s) != 0) return {};
  }
  // "", "." and "?" are no folder of the program's (the current one, or
  // none at all).
  if (s.dir.empty() || s.dir == "." || s.dir == "?") return {};
  const std::string data = dos::HostPath(s.dir);
  const std::string bundled = program + "examples";
  // The bundled examples stay as they were installed, for every user; a
  // folder of the user's own that can be written is kept.
  if (!IsFolder(bundled) || (::access(data.c_str(), W_OK) == 0 && !SameFolder(data, bundled))) return {};
  const std::string examples = user + "examples";
  std::string why;
  if (!dos::CopyMissingFiles(bundled, examples))
    why = "the bundled examples could not be copied there";
  else
    why = Unstorable(examples);
  if (why.empty() && SetConfDataDir(conf, examples) != 0) why = "config.zrk could not be rewritten";
  if (why.empty() && examples.size() > kOfferedDirMax)
    return "zerk: your data directory is " + examples +
           "; the BMP and printer file names offered in it are longer than the 80 characters their prompt "
           "holds: type a shorter name there";
  if (why.empty()) return {};
  return "zerk: your data directory was to be " + examples + ", but " + why + "; it stays " + data +
         ", which you cannot write: name a task of " + examples +
         " on the command line, or choose a data directory under \"Конфигурация\"";
}
