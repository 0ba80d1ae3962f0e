#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "front/headless.h"
#include "front/web_proto.h"
#include "model/state.h"
#include "readers.h"

namespace {

using Reader = void (*)(const std::uint8_t*, std::size_t);
using fuzz::Outcome;

void Feed(Reader reader, std::string_view bytes) {
  reader(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::filesystem::path> Files(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  if (std::filesystem::is_directory(dir))
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.is_regular_file()) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

bool ShownAnywhere(const Outcome& o, std::string_view utf8) {
  for (const std::string& s : o.screens)
    if (s.find(utf8) != std::string::npos) return true;
  return false;
}

struct ReaderDir {
  const char* name;
  Reader reader;
};
const ReaderDir kReaders[] = {{"grid", fuzz::GridInput},
                              {"conf", fuzz::ConfInput},
                              {"pct", fuzz::PctInput},
                              {"draw", fuzz::DrawInput},
                              {"render", fuzz::RenderInput}};

// Each reader gives up at its first fault, so no input may cost more than
// one message box, and none may end the program.
TEST(FuzzReplay, EveryKnownInputEndsInOneAllowedWay) {
  fuzz::KeepScreens(false);
  int runs = 0;
  for (const ReaderDir& r : kReaders) {
    for (const char* root : {ZERK_FUZZ_CORPUS, ZERK_FUZZ_FOUND}) {
      for (const auto& file : Files(std::filesystem::path(root) / r.name)) {
        SCOPED_TRACE(file.string());
        Feed(r.reader, Slurp(file));
        EXPECT_NE(fuzz::Last().kind, Outcome::kProgramExit);
        EXPECT_LE(fuzz::Last().boxes, 1);
        ++runs;
      }
    }
  }
  EXPECT_GT(runs, 30);  // the seed corpora were found
}

// Every known grid input, as the grid reader found it and again with the
// grid, a marked level and another driver, goes on to the picture when it
// loads: a grid the checks pass must draw without fault.
TEST(FuzzReplay, GridInputsGoOnToThePicture) {
  fuzz::KeepScreens(false);
  int drawn = 0;
  for (const char* root : {ZERK_FUZZ_CORPUS, ZERK_FUZZ_FOUND}) {
    for (const auto& file : Files(std::filesystem::path(root) / "grid")) {
      std::string bytes = Slurp(file);
      if (bytes.empty()) bytes.push_back('\0');
      for (std::uint8_t extra : {std::uint8_t{0x00}, std::uint8_t{0xF0}}) {
        SCOPED_TRACE(file.string() + " with mode bits " + std::to_string(extra));
        bytes[0] = static_cast<char>((bytes[0] & 0x0F) | extra);
        Feed(fuzz::DrawInput, bytes);
        EXPECT_NE(fuzz::Last().kind, Outcome::kProgramExit);
        EXPECT_LE(fuzz::Last().boxes, 1);
        if (fuzz::Last().kind == Outcome::kReturned && fuzz::Last().code == 2) ++drawn;
      }
    }
  }
  EXPECT_GT(drawn, 5);  // the seeds that load were drawn
}

// The pure readers take every known input of the file readers as bytes:
// they return a code or fail with a run-time failure (the sanitizer build
// sees their memory use).
TEST(FuzzReplay, PureReadersTakeEveryKnownInput) {
  int runs = 0;
  for (const ReaderDir& r : kReaders) {
    for (const char* root : {ZERK_FUZZ_CORPUS, ZERK_FUZZ_FOUND}) {
      for (const auto& file : Files(std::filesystem::path(root) / r.name)) {
        SCOPED_TRACE(file.string());
        Feed(fuzz::CoreInput, Slurp(file));
        EXPECT_NE(fuzz::Last().kind, Outcome::kProgramExit);
        ++runs;
      }
    }
  }
  EXPECT_GT(runs, 30);
}

// The draw seeds reach the picture: each loads and is drawn, also those
// whose placement is degenerate (a grid of one point, a huge range).
TEST(FuzzReplay, DrawSeedsAreDrawn) {
  int seeds = 0;
  for (const auto& file : Files(std::filesystem::path(ZERK_FUZZ_CORPUS) / "draw")) {
    SCOPED_TRACE(file.string());
    Feed(fuzz::DrawInput, Slurp(file));
    EXPECT_EQ(fuzz::Last().kind, Outcome::kReturned);
    EXPECT_EQ(fuzz::Last().code, 2);
    ++seeds;
  }
  EXPECT_GE(seeds, 5);
}

// The render seeds reach each output writer: every seed writes the file its
// output byte names, and it begins as that kind of file begins.
TEST(FuzzReplay, RenderSeedsWriteTheirOutputs) {
  const std::pair<const char*, std::string_view> kinds[] = {{".svg", "<?xml"},
                                                            {".geojson", "{\"type\":\"FeatureCollection\""},
                                                            {".csv", "level,index,line,point,x,y\n"},
                                                            {".png", "\x89PNG"},
                                                            {".bmp", "BM"}};
  std::set<int> seen;
  for (const auto& file : Files(std::filesystem::path(ZERK_FUZZ_CORPUS) / "render")) {
    SCOPED_TRACE(file.string());
    const std::string bytes = Slurp(file);
    ASSERT_FALSE(bytes.empty());
    const auto& [ext, start] = kinds[(static_cast<unsigned char>(bytes[0]) & 7) % 5];
    const std::filesystem::path out = std::filesystem::path(fuzz::Scratch()) / "render" / (std::string("out") + ext);
    std::error_code ec;
    std::filesystem::remove(out, ec);
    Feed(fuzz::RenderInput, bytes);
    EXPECT_EQ(fuzz::Last().kind, Outcome::kReturned);
    EXPECT_EQ(fuzz::Last().code, 3);
    EXPECT_EQ(Slurp(out).substr(0, start.size()), start);
    seen.insert((static_cast<unsigned char>(bytes[0]) & 7) % 5);
  }
  EXPECT_EQ(seen.size(), 5u);  // every kind of output has a seed
}

// The key-script reader: the seeds are scripts of the end-to-end tests and
// must read as such; a found input is refused with a reason or read.
TEST(FuzzReplay, ScriptReaderTakesEveryKnownInput) {
  int seeds = 0;
  for (const char* root : {ZERK_FUZZ_CORPUS, ZERK_FUZZ_FOUND}) {
    for (const auto& file : Files(std::filesystem::path(root) / "script")) {
      SCOPED_TRACE(file.string());
      std::vector<front::ScriptEntry> entries;
      std::string error;
      bool ok = front::ParseScript(Slurp(file), entries, error);
      if (root == std::string_view(ZERK_FUZZ_CORPUS)) {
        EXPECT_TRUE(ok) << error;
        EXPECT_FALSE(entries.empty());
        ++seeds;
      } else if (!ok) {
        EXPECT_FALSE(error.empty());
      }
    }
  }
  EXPECT_GE(seeds, 5);
}

// The decoder of the browser page's messages: every seed is a message the
// page sends; a found input is decoded or refused, never more.
TEST(FuzzReplay, PageMessagesDecodeAsThePageSendsThem) {
  int seeds = 0;
  for (const char* root : {ZERK_FUZZ_CORPUS, ZERK_FUZZ_FOUND}) {
    for (const auto& file : Files(std::filesystem::path(root) / "page")) {
      SCOPED_TRACE(file.string());
      front::PageMessage m;
      const bool ok = front::DecodePageMessage(Slurp(file), m);
      if (root == std::string_view(ZERK_FUZZ_CORPUS)) {
        EXPECT_TRUE(ok);
        ++seeds;
      }
    }
  }
  EXPECT_GE(seeds, 6);
}

// Hostile inputs and the outcome the program prescribes for each.
struct Case {
  const char* what;
  Reader reader;
  std::string bytes;
  Outcome::Kind kind;
  int code;             // the reader's code (readers.h), or the failure code
  const char* message;  // part of the box's text, or "" for no box
};

const std::string kF2D = "%%F2D\n";
const std::string kModeIso(1, '\0');
const std::string kModeTone = "\x01";
const std::string kEdited(words::kEdited);

// A valid PCT file naming G.XY and G.F2D beside it, lines n and m replaced.
std::string Pct(int n = 0, std::string_view line = {}, int m = 0, std::string_view line2 = {}) {
  std::vector<std::string> l = {"    ****  PCT",
                                "$DATA",
                                "VGA",
                                " 2.000E+0000",
                                "G.XY",
                                "G.F2D",
                                std::string(words::kIsolines),
                                std::string(words::kOff),
                                "12",
                                "0",
                                "10",
                                "AUTO",
                                " 1.000E+0000",
                                " 1.000E+0000",
                                "100",
                                "200",
                                std::string(words::kPrinter),
                                std::string(words::kNotEdited)};
  if (n > 0) l[static_cast<std::size_t>(n - 1)] = std::string(line);
  if (m > 0) l[static_cast<std::size_t>(m - 1)] = std::string(line2);
  std::string s;
  for (const std::string& x : l) s += x + "\r\n";
  return s;
}

std::vector<Case> Cases() {
  const std::string xy22 = "g\r\n2 2\r\n0 0\r\n0 1\r\n1 0\r\n1 1\r\n";
  const char* kNoCells = "Неверный формат XY-файла.";
  return {
      {"sizes beyond 16 bits", fuzz::GridInput, kModeIso + "g\r\n32768 1\r\n", Outcome::kRunError, 201, ""},
      {"negative sizes whose product exceeds the capacity", fuzz::GridInput, kModeIso + "g\r\n-1 -20000\r\n",
       Outcome::kReturned, 0, kNoCells},
      {"negative sizes whose product is negative", fuzz::GridInput, kModeIso + "g\r\n-1 20000\r\n", Outcome::kReturned,
       0, kNoCells},
      {"sizes without a cell", fuzz::GridInput, kModeTone + "g\r\n2 -16000\r\n", Outcome::kReturned, 0, kNoCells},
      {"a header without sizes", fuzz::GridInput, kModeIso + "g\r\n", Outcome::kReturned, 0, kNoCells},
      {"an empty grid file", fuzz::GridInput, kModeTone, Outcome::kReturned, 0, kNoCells},
      {"a shift beyond the single range", fuzz::GridInput,
       kModeIso + "g\r\n2 2\r\n-1.7014118e38 0\r\n1.7014118e38 0\r\n0 1\r\n1 1\r\n", Outcome::kRunError, 205, ""},
      {"a decimal comma in a record", fuzz::GridInput, kModeIso + "g\r\n2 2\r\n0 0\r\n1,5 0\r\n0 1\r\n1 1\r\n",
       Outcome::kRunError, 106, ""},
      {"an F2D type beyond a byte", fuzz::GridInput, kModeIso + xy22 + kF2D + "f\r\n256\r\nG.XY\r\n1\r\n",
       Outcome::kRunError, 201, ""},
      {"a negative F2D type", fuzz::GridInput, kModeIso + xy22 + kF2D + "f\r\n-1\r\nG.XY\r\n1\r\n", Outcome::kRunError,
       201, ""},
      {"cell values of a grid without cells", fuzz::GridInput,
       kModeTone + "g\r\n1 1\r\n0 0\r\n" + kF2D + "f\r\n2\r\nG.XY\r\n", Outcome::kReturned, 0, kNoCells},
      {"cell counts below the 16-bit range", fuzz::GridInput,
       kModeIso + "g\r\n-32768 0\r\n" + kF2D + "f\r\n2\r\nG.XY\r\n", Outcome::kReturned, 0, kNoCells},
      {"a record past the last", fuzz::GridInput, kModeIso + xy22 + "0 0\r\n", Outcome::kReturned, 0,
       "Кол-во записей в XY-файле"},
      {"PCT: a level count beyond 16 bits", fuzz::PctInput, Pct(9, "40000"), Outcome::kRunError, 201, ""},
      {"PCT: a level section of 101 levels", fuzz::PctInput, Pct(9, "101", 18, kEdited), Outcome::kRunError, 201, ""},
      {"PCT: a level section of -1 levels", fuzz::PctInput, Pct(9, "-1", 18, kEdited), Outcome::kRunError, 201, ""},
      {"PCT: an empty level section", fuzz::PctInput, Pct(9, "0", 18, kEdited), Outcome::kReturned, 2, ""},
      {"PCT: a position beyond 16 bits", fuzz::PctInput, Pct(15, "32768"), Outcome::kRunError, 201, ""},
      {"PCT: a malformed scale leaves every later value empty", fuzz::PctInput, Pct(4, "1,5"), Outcome::kReturned, 0,
       "Неверное имя директории"},
      {"PCT: a scale beyond the real range", fuzz::PctInput, Pct(13, "1e39"), Outcome::kReturned, 0,
       "Неверное имя директории"},
      {"PCT: the valid file", fuzz::PctInput, Pct(), Outcome::kReturned, 2, ""},
      // A device is no data file: /dev/zero named so once read without end.
      {"PCT: a device as the grid file", fuzz::PctInput, Pct(2, "/DEV", 5, "NULL"), Outcome::kReturned, 0,
       "Неверное имя директории"},
      {"PCT: more levels than the table holds", fuzz::PctInput, Pct(9, "101"), Outcome::kRunError, 201, ""},
      {"config: a scale beyond the real range", fuzz::ConfInput, "h\r\n.\r\nEGA\r\n1e39\r\n", Outcome::kRunError, 106,
       ""},
      {"config: no file", fuzz::ConfInput, "", Outcome::kReturned, 0, "отсутствует файл CONFIG.ZRK"},
  };
}

TEST(FuzzReplay, HostileInputsEndAsPrescribed) {
  fuzz::KeepScreens(true);
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    Feed(c.reader, c.bytes);
    const Outcome& o = fuzz::Last();
    EXPECT_EQ(o.kind, c.kind);
    EXPECT_EQ(o.code, c.code);
    if (*c.message == '\0') {
      EXPECT_EQ(o.boxes, 0);
    } else {
      EXPECT_EQ(o.boxes, 1);
      EXPECT_TRUE(ShownAnywhere(o, c.message));
    }
  }
  fuzz::KeepScreens(false);
}

}  // namespace
