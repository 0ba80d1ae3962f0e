// The XY and F2D readers on bytes: no files, no screen, no keyboard.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "grid/readers.h"

namespace {

// A text file reading the bytes.
struct Bytes : dos::TextFile {
  explicit Bytes(const std::string& bytes) { ResetFrom(bytes); }
};

// Arrays of the grid's full capacity, like the program's.
struct Arrays {
  std::unique_ptr<HFldType> x = std::make_unique<HFldType>(), y = std::make_unique<HFldType>(),
                            f = std::make_unique<HFldType>();
  GridState Grid() const {
    GridState g;
    g.X = x.get();
    g.Y = y.get();
    g.F = f.get();
    return g;
  }
};

int FailureCode(auto&& run) {
  try {
    run();
  } catch (const RunError& e) {
    return e.code;
  }
  return 0;
}

TEST(XYHeader, CodeAndTheFieldsReadSoFar) {
  struct Case {
    std::string bytes;
    Integer code;
    std::string info;
    Integer nX, nY;  // -7: left as it was
  } cases[] = {
      {"grid\r\n3 4\r\n0 0\r\n", 0, "grid", 3, 4},
      {"grid\n  3\n 2 { sizes }\n", 0, "grid", 3, 2},
      {std::string(70, 'd') + "\r\n2 2\r\n", 0, std::string(60, 'd'), 2, 2},
      // At most 16000 nodes, whichever way round.
      {"g\r\n160 100\r\n", 0, "g", 160, 100},
      {"g\r\n100 160\r\n", 0, "g", 100, 160},
      {"g\r\n2 8000\r\n", 0, "g", 2, 8000},
      {"g\r\n2 8001\r\n", 12, "g", 2, 8001},
      {"g\r\n8001 2\r\n", 12, "g", 8001, 2},
      {"g\r\n161 100\r\n", 12, "g", 161, 100},
      // 16001 nodes in a single row: no cell to draw, refused as malformed.
      {"g\r\n1 16001\r\n", 4, "g", 1, 16001},
      {"g\r\n", 4, "g", 0, 0},  // sizes missing at the end read as 0
      {"g\r\n5 -2\r\n", 4, "g", 5, -2},
      {"g\r\nx 5\r\n", 4, "g", -7, -7},
      {"g\r\n5 y\r\n", 4, "g", 5, -7},
      {"", 4, "", 0, 0},
  };
  for (const Case& c : cases) {
    Bytes f(c.bytes);
    GridState g;
    g.nX = g.nY = -7;
    EXPECT_EQ(ReadXYHeader(f, g), c.code) << c.bytes;
    EXPECT_EQ(g.InfoStr, c.info) << c.bytes;
    EXPECT_EQ(g.nX, c.nX) << c.bytes;
    EXPECT_EQ(g.nY, c.nY) << c.bytes;
  }
  Bytes f("g\r\n40000 2\r\n");
  GridState g;
  EXPECT_EQ(FailureCode([&] { ReadXYHeader(f, g); }), kErrRange);
}

TEST(F2DHeader, OwnerComparedUpperCased) {
  struct Case {
    std::string bytes;
    Integer code;
    Byte type;  // 9: left as it was
  } cases[] = {
      {"values\r\n1\r\nA.XY\r\n1\r\n", 0, 1},
      {"values\r\n2 { type }\r\n  a.xy  \r\n", 0, 2},
      {"values\n7\nA.XY\n", 0, 7},  // the type is the loader's check
      {"values\r\n1\r\nB.XY\r\n", 6, 1},
      {"values\r\n1\r\n", 6, 1},
      {"values\r\nq\r\nA.XY\r\n", 6, 9},
      {"", 6, 0},
  };
  for (const Case& c : cases) {
    Bytes f(c.bytes);
    GridState g;
    Byte type = 9;
    EXPECT_EQ(ReadF2DHeader(f, "A.XY", g, type), c.code) << c.bytes;
    EXPECT_EQ(type, c.type) << c.bytes;
    EXPECT_EQ(g.InfoStrF, c.bytes.substr(0, c.bytes.empty() ? 0 : 6)) << c.bytes;
  }
  Bytes f("v\r\n256\r\nA.XY\r\n");
  GridState g;
  Byte type = 0;
  EXPECT_EQ(FailureCode([&] { ReadF2DHeader(f, "A.XY", g, type); }), kErrRange);
}

// Nodes are read with the first index slowest and shifted to node (1, 1).
TEST(XYNodes, ShiftedToTheFirstNodeWithProgressAfterEach) {
  Arrays a;
  GridState g = a.Grid();
  Bytes f("grid\r\n2 3\r\n10 20\r\n10 21\r\n10 23\r\n12 20\r\n12 21\r\n12 23\r\n");
  std::vector<long> done;
  ASSERT_EQ(ReadXYNodes(f, g,
                        [&](long s, long n) {
                          EXPECT_EQ(n, 6);
                          done.push_back(s);
                        }),
            0);
  EXPECT_EQ(done, (std::vector<long>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(g.nX, 2);
  EXPECT_EQ(g.nY, 3);
  EXPECT_EQ(g.DDXX, 10);
  EXPECT_EQ(g.DDYY, 20);
  // Node (i, j) at element (j-1)*nX+i.
  const float want_x[] = {0, 2, 0, 2, 0, 2}, want_y[] = {0, 0, 1, 1, 3, 3};
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ((*a.x)[k], want_x[k - 1]) << k;
    EXPECT_EQ((*a.y)[k], want_y[k - 1]) << k;
  }
}

TEST(XYNodes, RecordCountMustMatchTheSizes) {
  struct Case {
    std::string records;
    Integer code;
    int failure;
  } cases[] = {
      {"0 0\r\n0 1\r\n1 0\r\n1 1\r\n", 0, 0},
      {"0 0\r\n0 1\r\n1 0\r\n", 18, 0},
      {"0 0\r\n0 1\r\n1 0\r\n1 1\r\n2 2\r\n", 18, 0},
      {"0 0\r\n0 1\r\n1 0\r\n1 1\r\n\x1A junk", 0, 0},  // code 26 ends the file
      {"0 0\r\n0 x\r\n1 0\r\n1 1\r\n", 0, kErrInvalidNumber},
      {"0 0\r\n0 1e39\r\n1 0\r\n1 1\r\n", 0, kErrInvalidNumber},  // beyond the real range
      // In range each, but a shift that leaves the single range.
      {"-1.70141183e38 0\r\n0 1\r\n1.70141183e38 0\r\n1 1\r\n", 0, kErrFloatOverflow},
  };
  for (const Case& c : cases) {
    Arrays a;
    GridState g = a.Grid();
    Bytes f("g\r\n2 2\r\n" + c.records);
    Integer code = -1;
    EXPECT_EQ(FailureCode([&] { code = ReadXYNodes(f, g, [](long, long) {}); }), c.failure) << c.records;
    if (c.failure == 0) {
      EXPECT_EQ(code, c.code) << c.records;
    }
  }
}

TEST(FValues, TypesCountsAndExtremes) {
  struct Case {
    Integer nX, nY;
    std::string bytes;
    Integer code;
    Byte type;
    Integer nX_after, nY_after;
    Single min, max;
  } cases[] = {
      {2, 2, "f\r\n1\r\nG.XY\r\n3\r\n-1\r\n4\r\n2\r\n", 0, 1, 2, 2, -1, 4},
      // A value per cell: the sizes count cells while it is read.
      {3, 3, "f\r\n2\r\nG.XY\r\n5\r\n6\r\n7\r\n8\r\n", 0, 2, 2, 2, 5, 8},
      {3, 3, "f\r\n2\r\nG.XY\r\n5\r\n6\r\n7\r\n", 19, 2, 3, 3, 5, 7},
      {2, 2, "f\r\n1\r\nG.XY\r\n1\r\n2\r\n3\r\n4\r\n5\r\n", 19, 1, 2, 2, 1, 4},
      {2, 2, "f\r\n3\r\nG.XY\r\n1\r\n2\r\n3\r\n4\r\n", 10, 3, 2, 2, 0, 0},
  };
  for (const Case& c : cases) {
    Arrays a;
    GridState g = a.Grid();
    g.nX = c.nX;
    g.nY = c.nY;
    Byte type = 0;
    Single mn = 0, mx = 0;
    Bytes f(c.bytes);
    EXPECT_EQ(ReadFValues(f, g, type, mn, mx, [](long, long) {}), c.code) << c.bytes;
    EXPECT_EQ(type, c.type) << c.bytes;
    EXPECT_EQ(g.nX, c.nX_after) << c.bytes;
    EXPECT_EQ(g.nY, c.nY_after) << c.bytes;
    EXPECT_EQ(mn, c.min) << c.bytes;
    EXPECT_EQ(mx, c.max) << c.bytes;
    EXPECT_EQ(g.InfoStrF, "f");
  }
  Arrays a;
  GridState g = a.Grid();
  g.nX = g.nY = 2;
  Byte type = 0;
  Single mn = 0, mx = 0;
  Bytes f("f\r\nx\r\nG.XY\r\n");
  EXPECT_EQ(FailureCode([&] { ReadFValues(f, g, type, mn, mx, [](long, long) {}); }), kErrInvalidNumber);
}

}  // namespace
