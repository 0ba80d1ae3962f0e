#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "dos/dos.h"
#include "dos/whole_file.h"

namespace {

class WholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zerk-whole-XXXXXX";
    root_ = ::mkdtemp(tmpl);
  }
  void TearDown() override { std::system(("rm -rf " + root_).c_str()); }
  std::string P(const std::string& rel) const { return root_ + "/" + rel; }
  void Put(const std::string& rel, const std::string& content) { std::ofstream(P(rel), std::ios::binary) << content; }
  std::string Get(const std::string& rel) const {
    std::ifstream in(P(rel), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The names in the test folder: a temporary file left behind shows here.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    DIR* d = ::opendir(root_.c_str());
    while (dirent* e = ::readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") out.push_back(n);
    }
    ::closedir(d);
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string root_;
};

// Runs fn in a child process and gives its exit code; a child that has not
// ended after the timeout (an open that blocks) is killed and gives -1.
int InChild(const std::function<int()>& fn, int timeout_s = 10) {
  pid_t pid = ::fork();
  if (pid == 0) _exit(fn());
  for (int waited = 0; waited < timeout_s * 100; ++waited) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    ::usleep(10000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return -1;
}

TEST_F(WholeFileTest, NewAndReplacedFilesAppearOnlyAtCommit) {
  Put("old.txt", "old content");
  ::chmod(P("old.txt").c_str(), 0600);
  dos::WholeFile f;
  ASSERT_EQ(f.Open(P("old.txt")), 0);
  EXPECT_EQ(f.Write("new "), 0);
  EXPECT_EQ(f.Write("content"), 0);
  EXPECT_EQ(Get("old.txt"), "old content");  // nothing visible before the commit
  EXPECT_EQ(f.Commit(), 0);
  EXPECT_EQ(Get("old.txt"), "new content");
  struct stat st {};
  ::stat(P("old.txt").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the replaced file keeps its permissions";

  ASSERT_EQ(dos::WriteWholeFile(P("fresh.bin"), std::string("\0\1\2", 3)), 0);
  EXPECT_EQ(Get("fresh.bin"), std::string("\0\1\2", 3));
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::stat(P("fresh.bin").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0644u & ~mask);
  EXPECT_EQ(Names(), (std::vector<std::string>{"fresh.bin", "old.txt"}));
}

TEST_F(WholeFileTest, AbandonedWritesLeaveTheOldFileOrNone) {
  Put("keep.txt", "keep");
  {
    dos::WholeFile f;
    ASSERT_EQ(f.Open(P("keep.txt")), 0);
    f.Write(std::string(200000, 'x'));  // more than one buffer: bytes reach the temporary file
  }
  {
    dos::WholeFile f;
    ASSERT_EQ(f.Open(P("never.txt")), 0);
    f.Write("abc");
    f.Abandon();
    EXPECT_EQ(f.Commit(), 103);
  }
  EXPECT_EQ(Get("keep.txt"), "keep");
  EXPECT_EQ(Names(), (std::vector<std::string>{"keep.txt"}));
}

TEST_F(WholeFileTest, LinksAreFollowedToTheFileTheyName) {
  ::mkdir(P("real").c_str(), 0755);
  Put("real/target.txt", "old");
  ASSERT_EQ(::symlink("real/target.txt", P("rel.lnk").c_str()), 0);
  ASSERT_EQ(::symlink(P("rel.lnk").c_str(), P("abs.lnk").c_str()), 0);  // a link to a link
  ASSERT_EQ(::symlink("real/absent.txt", P("dangling.lnk").c_str()), 0);

  ASSERT_EQ(dos::WriteWholeFile(P("abs.lnk"), "through two links"), 0);
  EXPECT_EQ(Get("real/target.txt"), "through two links");
  ASSERT_EQ(dos::WriteWholeFile(P("dangling.lnk"), "made"), 0);
  EXPECT_EQ(Get("real/absent.txt"), "made");
  for (const char* link : {"rel.lnk", "abs.lnk", "dangling.lnk"}) {
    struct stat st {};
    ASSERT_EQ(::lstat(P(link).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << link << " must stay a link";
  }
  ASSERT_EQ(::symlink("loop.b", P("loop.a").c_str()), 0);
  ASSERT_EQ(::symlink("loop.a", P("loop.b").c_str()), 0);
  EXPECT_EQ(dos::WriteWholeFile(P("loop.a"), "x"), 5);
}

// Names that are not regular files nor character devices are refused, and
// refused at once: a FIFO opened for writing would wait for a reader.
TEST_F(WholeFileTest, FifosSocketsAndFoldersAreRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo(P("pipe").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("pipe", P("pipe.lnk").c_str()), 0);
  ::mkdir(P("folder").c_str(), 0755);
  int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sock_path = P("sock");
  ASSERT_LT(sock_path.size(), sizeof addr.sun_path);
  std::copy(sock_path.begin(), sock_path.end(), addr.sun_path);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  struct Case {
    const char* name;
    int code;
  };
  for (const Case& c :
       {Case{"pipe", 5}, Case{"pipe.lnk", 5}, Case{"folder", 5}, Case{"sock", 5}, Case{"nodir/file", 3}}) {
    const std::string path = P(c.name);
    EXPECT_EQ(InChild([&] { return dos::WriteWholeFile(path, "data"); }), c.code) << c.name;
    EXPECT_EQ(InChild([&] { return dos::CheckWritable(path); }), c.code) << c.name;
  }
  ::close(sock);
  struct stat st {};
  ASSERT_EQ(::lstat(P("pipe").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "pipe", "pipe.lnk", "sock"}));
}

TEST_F(WholeFileTest, CharacterDevicesAreWrittenInPlaceWithTheirErrors) {
  EXPECT_EQ(dos::WriteWholeFile("/dev/null", "gone"), 0);
  EXPECT_EQ(dos::WriteWholeFile("/dev/full", "no room"), 101);
  ASSERT_EQ(::symlink("/dev/full", P("printer").c_str()), 0);
  EXPECT_EQ(dos::WriteWholeFile(P("printer"), "no room"), 101);
  for (const char* dev : {"/dev/null", "/dev/full"}) {
    struct stat st {};
    ASSERT_EQ(::stat(dev, &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << dev << " must not be replaced by a file";
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"printer"}));
}

// A write that the file system refuses (here the file size limit, which
// fails writes as a full disk does) leaves the old file and no temporary.
TEST_F(WholeFileTest, AFailedWriteLeavesTheOldFileByteForByte) {
  const std::string old(3000, 'o');
  Put("picture.bmp", old);
  const std::string path = P("picture.bmp"), fresh = P("fresh.bmp");
  const int code = InChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    dos::WholeFile f;
    if (f.Open(path) != 0) return 1;
    f.Write(std::string(5000, 'n'));
    const int replaced = f.Commit();
    const int created = dos::WriteWholeFile(fresh, std::string(100000, 'n'));
    return replaced == 101 && created == 101 ? 0 : 2;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Get("picture.bmp"), old);
  EXPECT_EQ(Names(), (std::vector<std::string>{"picture.bmp"}));
}

TEST_F(WholeFileTest, ReadOnlyFilesAndFoldersAreNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  Put("ro.txt", "ro");
  ::chmod(P("ro.txt").c_str(), 0444);
  EXPECT_EQ(dos::WriteWholeFile(P("ro.txt"), "new"), 5);
  EXPECT_EQ(Get("ro.txt"), "ro");
  ::mkdir(P("rodir").c_str(), 0755);
  Put("rodir/old.txt", "old");
  ::chmod(P("rodir").c_str(), 0555);
  EXPECT_EQ(dos::WriteWholeFile(P("rodir/new.txt"), "new"), 5);
  EXPECT_EQ(dos::CheckWritable(P("rodir/new.txt")), 5);
  // Even a writable file there: the new file is made beside it, and the
  // folder is what says no.
  std::string detail;
  EXPECT_EQ(dos::CheckWritable(P("rodir/old.txt"), detail), 5);
  EXPECT_EQ(detail, "the folder " + P("rodir") + " cannot be written: Permission denied");
  EXPECT_EQ(dos::CheckWritable(P("ro.txt"), detail), 5);
  EXPECT_EQ(detail, "");
  ::chmod(P("rodir").c_str(), 0755);
}

// The temporary file is named with its writer's process id; a writer of
// the same name removes those of processes that no longer run, and leaves
// those of running writers, of other names and of other shapes.
TEST_F(WholeFileTest, TemporaryFilesOfEndedWritersAreRemoved) {
  dos::WholeFile f;
  ASSERT_EQ(f.Open(P("pic.svg")), 0);
  f.Write("x");
  const std::vector<std::string> names = Names();
  ASSERT_EQ(names.size(), 1u);
  const std::string mine = ".pic.svg." + std::to_string(::getpid()) + ".";
  EXPECT_EQ(names[0].substr(0, mine.size()), mine);
  EXPECT_EQ(names[0].size(), mine.size() + 6);
  f.Abandon();
  // A process that has ended: its id, waited for, names no process.
  const pid_t child = ::fork();
  if (child == 0) _exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string gone = std::to_string(child), alive = std::to_string(::getppid());
  const std::vector<std::string> kept = {".other.svg." + gone + ".abcdef", ".pic.svg." + alive + ".abcdef",
                                         ".pic.svg." + gone + ".abcdefg", ".pic.svg.x" + gone + ".abcdef"};
  for (const std::string& n : kept) Put(n, "t");
  Put(".pic.svg." + gone + ".abcdef", "stale");
  ASSERT_EQ(dos::WriteWholeFile(P("pic.svg"), "new"), 0);
  std::vector<std::string> want = kept;
  want.push_back("pic.svg");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(Names(), want);
}

// TERM, INT and HUP end a writer that asked for it without its temporary
// files; the old file stays.
TEST_F(WholeFileTest, SignalsRemoveTheTemporaryFiles) {
  Put("old.svg", "old");
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::signal(sig, SIG_DFL);
      dos::RemoveTempFilesOnSignals();
      dos::WholeFile a, b;
      if (a.Open(P("old.svg")) != 0 || b.Open(P("new.svg")) != 0) _exit(1);
      ::raise(sig);
      _exit(2);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
    EXPECT_EQ(Names(), (std::vector<std::string>{"old.svg"}));
    EXPECT_EQ(Get("old.svg"), "old");
  }
}

// Testing a name touches nothing: an existing file keeps its bytes and its
// time, a new name stays absent.
TEST_F(WholeFileTest, CheckingANameTouchesNoFile) {
  Put("there.bmp", "picture");
  struct stat before {
  }, after{};
  ::stat(P("there.bmp").c_str(), &before);
  EXPECT_EQ(dos::CheckWritable(P("there.bmp")), 0);
  EXPECT_EQ(dos::CheckWritable(P("absent.bmp")), 0);
  ::stat(P("there.bmp").c_str(), &after);
  EXPECT_EQ(Get("there.bmp"), "picture");
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(Names(), (std::vector<std::string>{"there.bmp"}));
}

// Two writers of one name (two programs sharing a home): the file is
// always one writer's whole content.
TEST_F(WholeFileTest, InterleavedWritersNeverMixTheirBytes) {
  dos::WholeFile a, b;
  ASSERT_EQ(a.Open(P("config.zrk")), 0);
  ASSERT_EQ(b.Open(P("config.zrk")), 0);
  const std::string sa(100000, 'a'), sb(70000, 'b');
  a.Write(sa);
  b.Write(sb);
  EXPECT_EQ(b.Commit(), 0);
  EXPECT_EQ(Get("config.zrk"), sb);
  EXPECT_EQ(a.Commit(), 0);
  EXPECT_EQ(Get("config.zrk"), sa);
  EXPECT_EQ(Names(), (std::vector<std::string>{"config.zrk"}));
}

// The program's own text and binary files are written the same way.
TEST_F(WholeFileTest, DosFilesNotClosedLeaveTheOldFile) {
  Put("TASK.PCT", "old task");
  Put("PIC.BMP", "old picture");
  {
    dos::TextFile t;
    t.Assign(P("TASK.PCT"));
    ASSERT_EQ(t.Rewrite(), 0);
    t.WriteLn("half a task");
    dos::BinFile b;
    ASSERT_EQ(b.Rewrite(P("PIC.BMP")), 0);
    b.BlockWrite("BM", 2);
  }
  EXPECT_EQ(Get("TASK.PCT"), "old task");
  EXPECT_EQ(Get("PIC.BMP"), "old picture");
  dos::TextFile t;
  t.Assign(P("TASK.PCT"));
  ASSERT_EQ(t.Rewrite(), 0);
  t.WriteLn("whole task");
  EXPECT_EQ(t.Close(), 0);
  EXPECT_EQ(Get("TASK.PCT"), "whole task\r\n");
  EXPECT_EQ(dos::CheckOutputName(P("PIC.BMP")), 0);
  EXPECT_EQ(Get("PIC.BMP"), "old picture");
  EXPECT_EQ(Names(), (std::vector<std::string>{"PIC.BMP", "TASK.PCT"}));
}

}  // namespace
