// Records of large grid files read on several threads: only plain lines,
// else nothing, and the same values as the usual reading.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "grid/fast_records.h"
#include "grid/readers.h"

namespace {

struct Got {
  std::vector<Single> a, b;
  explicit Got(long n) : a(static_cast<std::size_t>(n), -1), b(static_cast<std::size_t>(n), -1) {}
  bool Read(const std::string& text, long n) {
    return ReadRecordsInParallel(text, n, 2, [this](long k, const Single* v) {
      a[static_cast<std::size_t>(k)] = v[0];
      b[static_cast<std::size_t>(k)] = v[1];
    });
  }
};

TEST(ReadRecordsInParallel, PlainLinesOnly) {
  struct Case {
    const char* text;
    long n;
    bool read;
  };
  const Case cases[] = {
      {"1 2\r\n3 4\r\n5 6\r\n", 3, true},
      {"1 2\n3 4\n5 6\n", 3, true},
      {"1 2\r3 4\r5 6\r", 3, true},                // lone CR line ends
      {"1 2 x\r\n3\t4 9 9\r\n5 6\r\n", 3, true},   // more on a line is skipped, as SkipLine does
      {"1 2\r\n3 4\r\n5 6", 3, false},             // no line end after the last
      {"1 2\r\n3 4\r\n5 6\r\n\r\n", 3, false},     // a blank line after the last
      {"1 2\r\n\r\n3 4\r\n5 6\r\n", 3, false},     // a blank line between
      {"1 2\r\n3\r\n4 5\r\n", 3, false},           // a record across two lines
      {"1 2\r\n3 4\r\n", 3, false},                // too few
      {"1 2\r\n3 4\r\n5 6\r\n7 8\r\n", 3, false},  // too many
      {"1 2\r\n3 4.4.4\r\n5 6\r\n", 3, false},     // a malformed number
      {"1 2\r\n3 4\r\n5 6\r\n\x1a", 3, false},     // the end-of-file code
      {"1 2\r\n3 1E39\r\n5 6\r\n", 3, false},      // past the real range
  };
  for (const Case& c : cases) {
    Got g(c.n);
    EXPECT_EQ(g.Read(c.text, c.n), c.read) << c.text;
  }
  Got g(3);
  ASSERT_TRUE(g.Read("1 2\r\n3\t-4.5E1\r\n.5 6\r\n", 3));
  EXPECT_EQ(g.a, (std::vector<Single>{1, 3, 0.5f}));
  EXPECT_EQ(g.b, (std::vector<Single>{2, -45, 6}));
}

TEST(ReadRecordsInParallel, ManyLinesOnEveryThread) {
  std::string text;
  const long n = 100003;
  for (long k = 0; k < n; ++k) text += std::to_string(k) + " " + std::to_string(-k) + (k % 3 ? "\r\n" : "\n");
  Got g(n);
  ASSERT_TRUE(g.Read(text, n));
  for (long k = 0; k < n; ++k) {
    ASSERT_EQ(g.a[static_cast<std::size_t>(k)], static_cast<Single>(k)) << k;
    ASSERT_EQ(g.b[static_cast<std::size_t>(k)], static_cast<Single>(-k)) << k;
  }
}

// A grid of 20000 nodes read by ReadXYNodes: the parallel reading where
// the records are plain, the usual one (with its messages) where not.
TEST(ReadXYNodes, LargeGridsAlikeEitherWay) {
  const int nX = 200, nY = 100;
  std::string head = "big\r\n200 100\r\n", body;
  for (int i = 1; i <= nX; ++i)
    for (int j = 1; j <= nY; ++j) body += std::to_string(3 * i + 0.25) + " " + std::to_string(j * 0.5) + "\r\n";
  auto run = [&](const std::string& bytes, GridState& g) {
    dos::TextFile f;
    f.ResetFrom(bytes);
    return ReadXYNodes(f, g, [](long, long) {});
  };
  auto x = std::make_unique<HFldType>(), y = std::make_unique<HFldType>(), fv = std::make_unique<HFldType>();
  GridState g;
  g.X = x.get(), g.Y = y.get(), g.F = fv.get();
  g.MaxNodes = 100000;
  ASSERT_EQ(run(head + body, g), 0);
  EXPECT_EQ(g.DDXX, 3.25);
  EXPECT_EQ(g.DDYY, 0.5);
  for (int i = 1; i <= nX; ++i)
    for (int j = 1; j <= nY; ++j) {
      const auto e = static_cast<std::size_t>(NodeIndex(i, j, nX));
      ASSERT_EQ((*g.X)[e], static_cast<Single>(3.0 * (i - 1))) << i << "," << j;
      ASSERT_EQ((*g.Y)[e], static_cast<Single>(0.5 * (j - 1))) << i << "," << j;
    }
  // A record short: the usual reading's message 18; a bad number: its
  // failure, naming the line.
  const std::size_t last = body.rfind("\r\n", body.size() - 3) + 2;
  EXPECT_EQ(run(head + body.substr(0, last), g), 18);
  std::string bad = head + body;
  bad.replace(bad.find("\r\n", 30000) + 2, 4, "x.5 ");
  dos::fs.LastReadFault.Clear();
  try {
    run(bad, g);
    ADD_FAILURE() << "no failure";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code, kErrInvalidNumber);
  }
  EXPECT_GT(dos::fs.LastReadFault.line, 1000);
}

}  // namespace
