// The reference grids read into the grid arrays for the picture benchmarks:
// a plain reader of the files' numbers (not the program's loader, whose
// speed bench_loader measures), the nodes moved so that the first is at the
// origin, as the loader does; and the levels the benchmarks draw.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "model/grid.h"
#include "model/state.h"

namespace bench {

[[noreturn]] inline void Die(const std::string& what) {
  std::fprintf(stderr, "benchmark: %s\n", what.c_str());
  std::exit(1);
}

inline std::istringstream OpenData(const std::string& dir, const std::string& name) {
  std::ifstream in(dir + "/" + name, std::ios::binary);
  if (!in) Die("cannot read " + name + " in " + dir);
  std::stringstream ss;
  ss << in.rdbuf();
  return std::istringstream(ss.str());
}

// Records come with the first index slowest; memory has it fastest.
inline void ReadXY(const std::string& dir, const std::string& name) {
  std::istringstream in = OpenData(dir, name);
  std::string line;
  std::getline(in, line);
  int nx = 0, ny = 0;
  in >> nx >> ny;
  grd.nX = static_cast<Integer>(nx);
  grd.nY = static_cast<Integer>(ny);
  for (int i = 1; i <= nx; ++i)
    for (int j = 1; j <= ny; ++j) in >> (*grd.X)[NodeIndex(i, j, nx)] >> (*grd.Y)[NodeIndex(i, j, nx)];
  if (!in) Die("bad " + name);
  const Single x0 = (*grd.X)[1], y0 = (*grd.Y)[1];
  for (int k = 1; k <= nx * ny; ++k) {
    (*grd.X)[k] -= x0;
    (*grd.Y)[k] -= y0;
  }
}

// Node values (cells = false) or packed cell values, with their extremes.
inline void ReadF(const std::string& dir, const std::string& name, bool cells) {
  std::istringstream in = OpenData(dir, name);
  std::string line;
  for (int l = 0; l < 3; ++l) std::getline(in, line);
  const int nx = grd.nX - (cells ? 1 : 0), ny = grd.nY - (cells ? 1 : 0);
  lev.minFF = 1e35f;
  lev.maxFF = -1e35f;
  for (int i = 1; i <= nx; ++i) {
    for (int j = 1; j <= ny; ++j) {
      Single& v = (*grd.F)[NodeIndex(i, j, nx)];
      in >> v;
      lev.minFF = std::min(lev.minFF, v);
      lev.maxFF = std::max(lev.maxFF, v);
    }
  }
  if (!in) Die("bad " + name);
}

// 60 levels evenly between the extremes read (as the program's AUTO levels)
// and the zero level midway.
inline void EvenLevels60() {
  lev.nISO = 60;
  const Real step = (static_cast<Real>(lev.maxFF) - lev.minFF) / 61;
  for (int i = 1; i <= 60; ++i) lev.LevISO[i] = lev.minFF + i * step;
  lev.zeroF = static_cast<Single>((lev.LevISO[1] + lev.LevISO[60]) * 0.5);
}

}  // namespace bench
