// Tables and NetCDF variables read as grids, and the XY and F2D files made
// of them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "grid/import.h"
#include "grid/readers.h"

#ifdef ZERK_HAVE_NETCDF
#include <netcdf.h>
#endif

namespace {

// Node (i, j) of a 3 x 2 grid: x = i, y = 10 j, f = 100 i + j.
void ExpectSmallGrid(const ImportedGridType& g, const char* what) {
  // A failed ASSERT leaves only this helper, not the calling test. It still keeps the loops below
  // from indexing vectors that are too short.
  ASSERT_EQ(g.nX, 3) << what;
  ASSERT_EQ(g.nY, 2) << what;
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= 3; ++i) {
      // Imported grids are stored row by row from 0 with i running fastest: node (2, 2) is at (2 -
      // 1) * 3 + (2 - 1) = 4.
      const auto e = static_cast<std::size_t>((j - 1) * 3 + (i - 1));
      EXPECT_EQ(g.x[e], static_cast<double>(i)) << what << " " << i << "," << j;
      EXPECT_EQ(g.y[e], 10.0 * j) << what;
      EXPECT_EQ(g.f[e], 100.0 * i + j) << what;
    }
}

TEST(ReadTable, BothOrdersWithOrWithoutHeader) {
  struct Case {
    const char* what;
    const char* text;
    TableShapeType shape;
  };
  // All rows describe the one grid of ExpectSmallGrid, so only layout and order differ. Where no
  // shape is given, the run of equal values tells it: in the first table x stays 1 for 2 rows, so
  // nY is 2 and 6 / 2 gives nX = 3; in the second y stays 10 for 3 rows, so nX is 3.
  const Case cases[] = {
      // x y f, j first (x repeats), CSV with a header.
      {"csv j first", "x,y,f\n1,10,101\n1,20,102\n2,10,201\n2,20,202\n3,10,301\n3,20,302\n", {}},
      // x y f, i first (y repeats), blanks and tabs, no header, CR LF.
      {"blanks i first", "1 10 101\r\n2\t10  201\r\n3 10 301\r\n1 20 102\r\n2 20 202\r\n3 20 302\r\n", {}},
      // the same with the shape given, and comments and blank lines between.
      {"shape given", "# made by hand\n\n1 10 101\n2 10 201\n3 10 301\n1 20 102\n2 20 202\n3 20 302\n", {3, 2}},
      // i j x y f in any order, semicolons.
      {"ij", "2;2;2;20;202\n1;1;1;10;101\n3;2;3;20;302\n2;1;2;10;201\n1;2;1;20;102\n3;1;3;10;301\n", {}},
      // a header that names the columns in another order.
      {"named", "f x j y i\n101 1 1 10 1\n201 2 1 10 2\n301 3 1 10 3\n102 1 2 20 1\n202 2 2 20 2\n302 3 2 20 3\n", {}},
      // a header of other words: the columns in order.
      {"words", "lon,lat,temp\n1,10,101\n1,20,102\n2,10,201\n2,20,202\n3,10,301\n3,20,302\n", {}},
  };
  for (const Case& c : cases) {
    ImportedGridType g;
    // An empty answer means success; any other text is the refusal.
    ASSERT_EQ(ReadTable("t.csv", c.text, c.shape, g), "") << c.what;
    ExpectSmallGrid(g, c.what);
  }
}

TEST(ReadTable, RefusalsNameTheFileAndLine) {
  struct Case {
    const char* text;
    TableShapeType shape;
    const char* refusal;
  };
  const Case cases[] = {
      {"x,y,f\n1,10,101\n1,20\n", {}, "t.csv: line 3: 2 values where the rows above have 3"},
      {"1 10 101\n1 20 102 7\n", {}, "t.csv: line 2: 4 values where the rows above have 3"},
      {"1 10 101 5\n", {}, "t.csv: line 1: 4 values; a table has 3 (x y f) or 5 (i j x y f)"},
      {"a b c d\n", {}, "t.csv: line 1: 4 columns; a table has 3 (x y f) or 5 (i j x y f)"},
      {"1 10 101\n1 2O 102\n", {}, "t.csv: line 2: \"2O\" is not a number"},
      {"1 10 101\n1 20 102\n1 30 103\n2 10 201\n2 20 202\n",
       {},
       "t.csv: 5 rows do not divide into runs of 3 (where x repeats); give --shape NXxNY"},
      {"1 10 101\n2 11 201\n3 12 301\n4 13 401\n", {}, "t.csv: the shape cannot be found"},
      {"1 10 101\n2 11 201\n3 12 301\n4 13 401\n", {3, 2}, "t.csv: 4 rows, the shape 3x2 needs 6"},
      {"1 1 0 0 1\n2 1 0 0 1\n1 1 0 0 1\n2 2 0 0 1\n", {}, "t.csv: line 3: node 1, 1 a second time"},
      {"1 1 0 0 1\n2 1 0 0 1\n1 2 0 0 1\n", {}, "t.csv: 3 rows for indices spanning 2 x 2 nodes"},
      {"1.5 1 0 0 1\n", {}, "t.csv: line 1: the indices i and j are whole numbers"},
      {"# nothing\n\n", {}, "t.csv: no rows of values"},
  };
  for (const Case& c : cases) {
    ImportedGridType g;
    const std::string got = ReadTable("t.csv", c.text, c.shape, g);
    // rfind with position 0 can match only at the start, so this asks whether the refusal begins
    // with the expected text; more may follow it.
    EXPECT_EQ(got.rfind(c.refusal, 0), 0u) << c.text << " -> " << got;
    EXPECT_EQ(got.find('\n'), std::string::npos) << got;
  }
}

TEST(ReadShape, Texts) {
  TableShapeType s;
  EXPECT_TRUE(ReadShape("1000x250", s));
  EXPECT_EQ(s.nX, 1000);
  EXPECT_EQ(s.nY, 250);
  // "1x5" is well formed but refused all the same, as one node in a direction makes no cell.
  for (const char* bad : {"1000", "1x5", "10x", "x10", "10x-5", "3.5x4", "10x10x10"})
    EXPECT_FALSE(ReadShape(bad, s)) << bad;
}

TEST(XYFiles, ReadBackByTheProgramsReaders) {
  ImportedGridType g;
  // The values include a fraction, an exponent and a minus sign, so the written text has to carry
  // each of them through to the readers.
  ASSERT_EQ(ReadTable("t.csv", "1 10 101\n2 10 201.25\n3 10 301\n1 20 102\n2 20 1e-7\n3 20 -302\n", {}, g), "");
  EXPECT_EQ(XYCannotHold(g), "");
  // GridState only points to its arrays. The unique_ptrs below own them and must live as long as s
  // is used.
  GridState s;
  auto x = std::make_unique<HFldType>(), y = std::make_unique<HFldType>(), f = std::make_unique<HFldType>();
  s.X = x.get();
  s.Y = y.get();
  s.F = f.get();
  dos::TextFile xy;
  xy.ResetFrom(XYFileText(g));
  // The grid is read before the function values because s takes its nX and nY from the XY file.
  ASSERT_EQ(ReadXYNodes(xy, s, [](long, long) {}), 0);
  EXPECT_EQ(s.nX, 3);
  EXPECT_EQ(s.nY, 2);
  dos::TextFile fv;
  fv.ResetFrom(F2DFileText(g, "T.XY"));
  Byte type = 0;
  Single mn = 0, mx = 0;
  ASSERT_EQ(ReadFValues(fv, s, type, mn, mx, [](long, long) {}), 0);
  EXPECT_EQ(type, 1);
  for (long j = 1; j <= 2; ++j)
    for (long i = 1; i <= 3; ++i) {
      const auto e = static_cast<std::size_t>((j - 1) * 3 + (i - 1));
      // The two sides number nodes differently: s goes by NodeIndex, the imported grid by the row
      // order in e. The expected value is narrowed to Single because that is what the reader
      // stores.
      EXPECT_EQ((*s.F)[static_cast<std::size_t>(NodeIndex(i, j, 3L))], static_cast<Single>(g.f[e]));
      // The reader keeps x relative to an origin, s.DDXX. Here the origin is 1, so the node at x =
      // 3 is stored as 2 and adding the origin gives 3 back.
      EXPECT_EQ((*s.X)[static_cast<std::size_t>(NodeIndex(i, j, 3L))] + s.DDXX, static_cast<Single>(g.x[e]));
    }
  // A Single reaches only about 3.4e38, though the double in the imported grid holds 1e39 without
  // trouble.
  g.f[0] = 1e39;
  EXPECT_NE(XYCannotHold(g).find("real range"), std::string::npos);
  // f[0] is still out of range, so this also shows that the refusal for size is not hidden by the
  // one for range.
  g.nY = 1;
  EXPECT_NE(XYCannotHold(g).find("two nodes or more"), std::string::npos);
}

#ifdef ZERK_HAVE_NETCDF

// Writes small NetCDF files for ReadNetCdf to read. The process number in the name keeps test
// processes running side by side apart; tests within one process share the path, so TearDown
// removes the file.
class NetCdfTest : public ::testing::Test {
 protected:
  std::string path_ =
      (std::filesystem::temp_directory_path() / ("zerk-test-" + std::to_string(::getpid()) + ".nc")).string();
  void TearDown() override { std::filesystem::remove(path_); }
  // ASSERT returns from Ok only: after a failed call the test reports it and goes on to its next
  // line.
  static void Ok(int e) { ASSERT_EQ(e, NC_NOERR) << nc_strerror(e); }
  static void Units(int nc, int v, const char* units) {
    Ok(nc_put_att_text(nc, v, "units", std::strlen(units), units));
  }
};

// sst(time, y, x) of 3 times on a curvilinear 4 x 3 grid with 2-D lon and
// lat named by the coordinates attribute: value 1000 t + 10 j + i.
TEST_F(NetCdfTest, CurvilinearCoordinatesAndATimeDimension) {
  int nc = 0, dt = 0, dy = 0, dx = 0, vlon = 0, vlat = 0, vsst = 0;
  Ok(nc_create(path_.c_str(), NC_CLOBBER, &nc));
  Ok(nc_def_dim(nc, "time", 3, &dt));
  Ok(nc_def_dim(nc, "y", 3, &dy));
  Ok(nc_def_dim(nc, "x", 4, &dx));
  // NetCDF lists the slowest dimension first, so x runs fastest and a value lies at t * 12 + j * 4
  // + i.
  const int d2[2] = {dy, dx}, d3[3] = {dt, dy, dx};
  Ok(nc_def_var(nc, "lon", NC_DOUBLE, 2, d2, &vlon));
  Units(nc, vlon, "degrees_east");
  Ok(nc_def_var(nc, "lat", NC_FLOAT, 2, d2, &vlat));
  Units(nc, vlat, "degrees_north");
  Ok(nc_def_var(nc, "sst", NC_FLOAT, 3, d3, &vsst));
  // lat is named before lon here, so the order of the names cannot tell the reader which of them
  // is x.
  Ok(nc_put_att_text(nc, vsst, "coordinates", 7, "lat lon"));
  // Dimensions, variables and attributes are defined before this call and data written after it; a
  // classic file refuses data while still in define mode.
  Ok(nc_enddef(nc));
  double lon[12], sst[36];
  float lat[12];
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 4; ++i) {
      lon[j * 4 + i] = 10 + i + 0.5 * j;  // sheared: curvilinear
      lat[j * 4 + i] = static_cast<float>(50 + j + 0.25 * i);
      for (int t = 0; t < 3; ++t) sst[t * 12 + j * 4 + i] = 1000 * t + 10 * j + i;
    }
  Ok(nc_put_var_double(nc, vlon, lon));
  Ok(nc_put_var_float(nc, vlat, lat));
  Ok(nc_put_var_double(nc, vsst, sst));
  // Closing writes out what the library still holds, so it has to come before ReadNetCdf opens the
  // file.
  Ok(nc_close(nc));
  ImportedGridType g;
  // Indices count from 0, so time=2 is the last of the three times and its values start at 2000.
  ASSERT_EQ(ReadNetCdf(path_, "sst", {"time=2"}, g), "");
  ASSERT_EQ(g.nX, 4);
  ASSERT_EQ(g.nY, 3);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 4; ++i) {
      const auto e = static_cast<std::size_t>(j * 4 + i);
      EXPECT_EQ(g.x[e], 10 + i + 0.5 * j);
      // lat is stored as a float, so the expected value takes the same way through float before it
      // is compared as a double.
      EXPECT_EQ(g.y[e], static_cast<double>(static_cast<float>(50 + j + 0.25 * i)));
      EXPECT_EQ(g.f[e], 2000 + 10 * j + i);
    }
  // Refusals, one line each, naming the file and the variable.
  EXPECT_EQ(ReadNetCdf(path_, "sst", {}, g).rfind(path_ + ": variable \"sst\" (time=3, y=3, x=4) is not 2-D", 0), 0u);
  EXPECT_EQ(ReadNetCdf(path_, "temp", {}, g), path_ + ": no variable \"temp\"");
  EXPECT_EQ(ReadNetCdf(path_, "sst", {"depth=0"}, g),
            path_ + ": variable \"sst\" has no dimension \"depth\" (--index depth=0)");
  EXPECT_EQ(ReadNetCdf(path_, "sst", {"time=3"}, g),
            path_ + ": variable \"sst\": --index time=3: dimension time has indices 0..2");
  EXPECT_EQ(ReadNetCdf(path_, "", {}, g), path_ + ": name the variable with --var NAME");
}

// h(lat, lon) with 1-D coordinate variables, latitude first; a _FillValue
// that occurs in the data is refused.
TEST_F(NetCdfTest, OneDimensionalCoordinatesAndFillValues) {
  int nc = 0, dlat = 0, dlon = 0, vlat = 0, vlon = 0, vh = 0, vg = 0;
  // NC_NETCDF4 makes this an HDF5-based file, while the test above writes the classic format, so
  // both kinds are read.
  Ok(nc_create(path_.c_str(), NC_CLOBBER | NC_NETCDF4, &nc));
  Ok(nc_def_dim(nc, "lat", 2, &dlat));
  Ok(nc_def_dim(nc, "lon", 3, &dlon));
  // A variable with the name of its own dimension is that dimension's coordinate variable by
  // convention, so h needs no coordinates attribute.
  Ok(nc_def_var(nc, "lat", NC_DOUBLE, 1, &dlat, &vlat));
  Units(nc, vlat, "degrees_north");
  Ok(nc_def_var(nc, "lon", NC_DOUBLE, 1, &dlon, &vlon));
  Units(nc, vlon, "degrees_east");
  const int d2[2] = {dlat, dlon};
  Ok(nc_def_var(nc, "h", NC_DOUBLE, 2, d2, &vh));
  Ok(nc_def_var(nc, "gappy", NC_DOUBLE, 2, d2, &vg));
  const double fill = -999;
  // The fill value must have the type of its variable and be set before any data are written.
  Ok(nc_put_att_double(nc, vg, "_FillValue", NC_DOUBLE, 1, &fill));
  int vm = 0;
  Ok(nc_def_var(nc, "holes", NC_DOUBLE, 2, d2, &vm));
  Ok(nc_put_att_double(nc, vm, "missing_value", NC_DOUBLE, 1, &fill));
  Ok(nc_enddef(nc));
  const double lat[2] = {10, 20}, lon[3] = {1, 2, 3};
  // Latitude is the slow dimension, so h[4] is the second latitude and second longitude: node (2,
  // 2) with 100 * 2 + 2 = 202.
  const double h[6] = {101, 201, 301, 102, 202, 302};
  const double gappy[6] = {1, 2, -999, 4, 5, 6};
  Ok(nc_put_var_double(nc, vlat, lat));
  Ok(nc_put_var_double(nc, vlon, lon));
  Ok(nc_put_var_double(nc, vh, h));
  Ok(nc_put_var_double(nc, vg, gappy));
  // Both variables get the same data with -999 in third place; only the attribute that marks it
  // differs, and the refusal must name the right one.
  Ok(nc_put_var_double(nc, vm, gappy));
  Ok(nc_close(nc));
  ImportedGridType g;
  ASSERT_EQ(ReadNetCdf(path_, "h", {}, g), "");
  ExpectSmallGrid(g, "1-D coordinates");
  EXPECT_EQ(ReadNetCdf(path_, "gappy", {}, g),
            path_ + ": variable \"gappy\" has missing values (_FillValue); a grid has none");
  EXPECT_EQ(ReadNetCdf(path_, "holes", {}, g),
            path_ + ": variable \"holes\" has missing values (missing_value); a grid has none");
  EXPECT_EQ(ReadNetCdf(path_ + ".none", "h", {}, g).rfind(path_ + ".none: cannot be read as NetCDF", 0), 0u);
}

#endif

}  // namespace
