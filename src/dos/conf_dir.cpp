#include "dos/conf_dir.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "dos/dos.h"
#include "dos/whole_file.h"

namespace dos {

namespace {

// Creates the folder and those above it that are missing.
bool MakeFolders(const std::string& dir) {
  for (std::size_t at = 1; at <= dir.size(); ++at) {
    if (at != dir.size() && dir[at] != '/') continue;
    std::string part = dir.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool CopyFileWhole(const std::string& from, const std::string& to) {
  struct stat st {};
  if (::stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return !in.bad() && WriteWholeFile(to, data) == 0;
}

std::string UserConfDir(const char* xdg_config_home, const char* home) {
  if (xdg_config_home != nullptr && xdg_config_home[0] == '/') {
    std::string d = xdg_config_home;
    if (d.back() != '/') d += '/';
    return d + "zerk/";
  }
  if (home != nullptr && home[0] == '/') {
    std::string d = home;
    if (d.back() != '/') d += '/';
    return d + ".config/zerk/";
  }
  return {};
}

namespace {

// The user's folder for config.zrk when the program's folder cannot be
// written, or is an install's (installed); "" when it can (or no user
// folder is known).
std::string UserDirInstead(const std::string& program, bool installed) {
  if (!installed && ::access(program.c_str(), W_OK) == 0) return {};
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == 0) {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw != nullptr ? pw->pw_dir : nullptr;
  }
  return UserConfDir(std::getenv("XDG_CONFIG_HOME"), home);
}

}  // namespace

ConfDirChoice ChooseConfDir(const std::string& program, bool installed) {
  std::string dir = UserDirInstead(program, installed);
  if (dir.empty() || !MakeFolders(dir.substr(0, dir.size() - 1))) return {};
  // The first start takes the program's settings (its data directory is
  // the installed examples); later starts keep the user's own.
  std::string mine = dir + "config.zrk";
  std::string shipped = program + "config.zrk";
  bool made = false;
  if (::access(mine.c_str(), F_OK) != 0 && ::access(shipped.c_str(), R_OK) == 0) made = CopyFileWhole(shipped, mine);
  return {dir, made};
}

std::string FindConfDir(const std::string& program, bool installed) {
  std::string dir = UserDirInstead(program, installed);
  // Until the user has a config.zrk of their own, the program's holds the
  // settings their first start would copy.
  if (dir.empty() || ::access((dir + "config.zrk").c_str(), F_OK) != 0) return {};
  return dir;
}

bool CopyMissingFiles(const std::string& from, const std::string& to) {
  DIR* d = ::opendir(from.c_str());
  if (d == nullptr) return false;
  bool ok = MakeFolders(to);
  while (ok) {
    const dirent* e = ::readdir(d);
    if (e == nullptr) break;
    const std::string name = e->d_name;
    struct stat st {};
    const std::string src = from + "/" + name, dst = to + "/" + name;
    if (::stat(src.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(dst.c_str(), F_OK) == 0) continue;
    ok = CopyFileWhole(src, dst);
  }
  ::closedir(d);
  return ok;
}

void SetConfDir(std::string dir) { fs.conf_dir = std::move(dir); }

const std::string& ConfDir() { return fs.conf_dir; }

}  // namespace dos
