/*
 * Checks where the program keeps its configuration: its own folder or one belonging to the user.
 * UserConfDir is tested as a plain function of two settings. The rest run ChooseConfDir, which may
 * make the user's folder and copy config.zrk into it, and FindConfDir, which just looks, against a
 * temporary tree with XDG_CONFIG_HOME pointed inside it. An empty folder name as the answer means
 * the program's own folder. CopyMissingFiles is tested on the same tree.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "dos/conf_dir.h"

namespace {

// An unset, empty or relative XDG value falls through to the home folder, and a home that is unset
// or relative gives an empty result. A result that is not empty ends in one slash, whether or not
// the input had one.
TEST(UserConfDir, XdgWhenAbsoluteElseHomeElseNone) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* want;
  } cases[] = {
      {"/x/conf", "/home/u", "/x/conf/zerk/"},
      {"/x/conf/", "/home/u", "/x/conf/zerk/"},
      {nullptr, "/home/u", "/home/u/.config/zerk/"},
      {"", "/home/u/", "/home/u/.config/zerk/"},
      {"relative/conf", "/home/u", "/home/u/.config/zerk/"},
      {nullptr, nullptr, ""},
      {nullptr, "relative", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(dos::UserConfDir(c.xdg, c.home), c.want);
  }
}

// Gives a test its own root with a program folder in it. The folder root_/xdg is named in the
// environment but not made, so a test can tell whether the code under test created it.
class ChooseConfDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/zerk-confdir-XXXXXX";
    root_ = ::mkdtemp(tmpl);
    // Ends in a slash because the tests append file names to it directly.
    program_ = root_ + "/program/";
    ::mkdir(program_.c_str(), 0755);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    had_xdg_ = old != nullptr;
    // Copied before setenv below, which may invalidate the pointer from getenv. had_xdg_ keeps a
    // variable that was set but empty apart from one that was unset.
    if (had_xdg_) old_xdg_ = old;
    ::setenv("XDG_CONFIG_HOME", (root_ + "/xdg").c_str(), 1);
  }
  // Write permission comes back first: some tests take it from the program folder, and files in it
  // could not be deleted without it.
  void TearDown() override {
    ::chmod(program_.c_str(), 0755);
    std::filesystem::remove_all(root_);
    if (had_xdg_)
      ::setenv("XDG_CONFIG_HOME", old_xdg_.c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
  }
  // The temporary stream closes at the end of the statement, so the bytes are on file when the
  // next call looks. An existing file is replaced.
  static void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  // A missing file reads as an empty string, so absence has to be tested with exists().
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string root_, program_, old_xdg_;
  bool had_xdg_ = false;
};

TEST_F(ChooseConfDirTest, WritableProgramFolderKeepsItsConfig) {
  Put(program_ + "config.zrk", "shipped");
  EXPECT_EQ(dos::ChooseConfDir(program_).dir, "");
  EXPECT_FALSE(std::filesystem::exists(root_ + "/xdg"));
}

// An install's data folder is never written, whoever may write it.
TEST_F(ChooseConfDirTest, InstalledProgramFolderGetsTheUsersFolderEvenWhenWritable) {
  Put(program_ + "config.zrk", "shipped\r\n");
  // Looking comes before choosing: the user's folder holds no config.zrk yet, so the answer is
  // still the program's folder. After ChooseConfDir has copied the file, the same call at the end
  // finds the user's folder.
  EXPECT_EQ(dos::FindConfDir(program_, true), "");
  EXPECT_FALSE(std::filesystem::exists(root_ + "/xdg"));
  const dos::ConfDirChoice c = dos::ChooseConfDir(program_, true);
  EXPECT_EQ(c.dir, root_ + "/xdg/zerk/");
  EXPECT_TRUE(c.made);
  EXPECT_EQ(Get(root_ + "/xdg/zerk/config.zrk"), "shipped\r\n");
  EXPECT_EQ(dos::FindConfDir(program_, true), root_ + "/xdg/zerk/");
}

// Needs a user whom the folder's mode binds (not root).
TEST_F(ChooseConfDirTest, UnwritableProgramFolderGetsTheUsersFolderWithACopyOnce) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes whatever the folder's mode";
  Put(program_ + "config.zrk", "shipped\r\n");
  ::chmod(program_.c_str(), 0555);
  const std::string user = root_ + "/xdg/zerk/";
  const dos::ConfDirChoice first = dos::ChooseConfDir(program_);
  EXPECT_EQ(first.dir, user);
  EXPECT_TRUE(first.made);
  EXPECT_EQ(Get(user + "config.zrk"), "shipped\r\n");
  // Later starts keep what the user saved.
  Put(user + "config.zrk", "mine");
  // made tells the two starts apart: true when the folder was set up, false when it was found with
  // the user's own file in it.
  const dos::ConfDirChoice later = dos::ChooseConfDir(program_);
  EXPECT_EQ(later.dir, user);
  EXPECT_FALSE(later.made);
  EXPECT_EQ(Get(user + "config.zrk"), "mine");
  // Nothing else is left in the user's folder.
  int files = 0;
  // Adds 1 for a regular file and 0 otherwise; a temporary file left over from the copy would make
  // the count 2.
  for (const auto& e : std::filesystem::directory_iterator(user)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

// Having nothing to copy does not stop the user's folder from being made and chosen.
TEST_F(ChooseConfDirTest, UnwritableProgramFolderWithoutConfigGetsAnEmptyUsersFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes whatever the folder's mode";
  ::chmod(program_.c_str(), 0555);
  const std::string user = root_ + "/xdg/zerk/";
  EXPECT_EQ(dos::ChooseConfDir(program_).dir, user);
  EXPECT_TRUE(std::filesystem::is_directory(user));
  EXPECT_FALSE(std::filesystem::exists(user + "config.zrk"));
}

TEST_F(ChooseConfDirTest, ProgramConfigThatIsNoFileIsNotCopied) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes whatever the folder's mode";
  // Opening a FIFO for reading waits for a writer, and there is none here, so a copy that simply
  // opened it would hang the start.
  ASSERT_EQ(::mkfifo((program_ + "config.zrk").c_str(), 0644), 0);
  ::chmod(program_.c_str(), 0555);
  const std::string user = root_ + "/xdg/zerk/";
  EXPECT_EQ(dos::ChooseConfDir(program_).dir, user);
  EXPECT_FALSE(std::filesystem::exists(user + "config.zrk"));
}

// A run that writes no config.zrk looks where ChooseConfDir would choose,
// making and copying nothing: the user's folder once it holds a config.zrk.
TEST_F(ChooseConfDirTest, FindingTheFolderMakesNothing) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes whatever the folder's mode";
  Put(program_ + "config.zrk", "shipped\r\n");
  EXPECT_EQ(dos::FindConfDir(program_), "");
  ::chmod(program_.c_str(), 0555);
  EXPECT_EQ(dos::FindConfDir(program_), "");
  EXPECT_FALSE(std::filesystem::exists(root_ + "/xdg"));
  const std::string user = root_ + "/xdg/zerk/";
  std::filesystem::create_directories(user);
  // The folder alone is not enough; the answer changes once config.zrk is in it.
  EXPECT_EQ(dos::FindConfDir(program_), "");
  Put(user + "config.zrk", "mine");
  EXPECT_EQ(dos::FindConfDir(program_), user);
  EXPECT_EQ(Get(user + "config.zrk"), "mine");
}

TEST_F(ChooseConfDirTest, NoUsersFolderThatCanBeMadeLeavesTheProgramFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes whatever the folder's mode";
  ::chmod(program_.c_str(), 0555);
  // A regular file in the place of the parent folder makes creating xdg/zerk fail, so the choice
  // falls back to the program's folder even though that cannot be written.
  Put(root_ + "/xdg", "a file where the folder should be");
  EXPECT_EQ(dos::ChooseConfDir(program_).dir, "");
}

// The bundled examples into the user's folder: the files it lacks, whole;
// what it holds already (a task the user saved) stays; no subfolders.
TEST_F(ChooseConfDirTest, CopyMissingFilesKeepsWhatIsThere) {
  const std::string from = program_ + "examples", to = root_ + "/xdg/zerk/examples";
  std::filesystem::create_directories(from + "/sub");
  Put(from + "/A.XY", "grid\r\n");
  Put(from + "/A.PCT", "shipped task\r\n");
  std::filesystem::create_directories(to);
  // The same name with other bytes on both sides shows whether the copy overwrote it; A.XY is
  // missing in the target and must arrive whole.
  Put(to + "/A.PCT", "my task\r\n");
  EXPECT_TRUE(dos::CopyMissingFiles(from, to));
  EXPECT_EQ(Get(to + "/A.XY"), "grid\r\n");
  EXPECT_EQ(Get(to + "/A.PCT"), "my task\r\n");
  EXPECT_FALSE(std::filesystem::exists(to + "/sub"));
  // A folder that is not there copies nothing and makes nothing.
  EXPECT_FALSE(dos::CopyMissingFiles(root_ + "/none", root_ + "/made"));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/made"));
}

}  // namespace
