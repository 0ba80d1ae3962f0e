/*
 * Reads grid and function files from an open text file into a GridState; a refusal is returned as
 * a message number, a malformed number is thrown as RunError. The header functions fill only
 * descriptions, sizes and type, while the full reads take the header again themselves. ReadXYNodes
 * has to run before ReadFValues, which takes nX and nY from the grid. Grids above the format's
 * limit are first tried on several threads, and the record loop takes over if that fails.
 */
#include "grid/readers.h"

#include <string>

#include "grid/fast_records.h"
#include "text_toolkit/strutil.h"

namespace {

Real ReadRealOrFail(dos::TextFile& f) {
  Real v = 0;
  if (int e = f.ReadReal(v); e != 0) throw RunError{e};
  return v;
}

long ReadIntOrFail(dos::TextFile& f) {
  long v = 0;
  if (int e = f.ReadInteger(v); e != 0) throw RunError{e};
  return v;
}

// The node records of a grid larger than the format's (the batch renderer's)
// on several threads, where they are plain lines; the usual reading finds
// and names anything else.
bool ReadXYInParallel(dos::TextFile& f, GridState& g) {
  const long nX = g.nX, nY = g.nY;
  auto& X = *g.X;
  auto& Y = *g.Y;
  // k counts records from 0 with j fastest. With nX=200 and nY=100, record 250 is node (3, 51),
  // element 50*200+3 = 10003.
  const bool done = ReadRecordsInParallel(f.Rest(), nX * nY, 2, [&](long k, const Single* v) {
    const auto e = static_cast<std::size_t>(NodeIndex(k / nY + 1, k % nY + 1, nX));
    X[e] = v[0];
    Y[e] = v[1];
  });
  if (!done) return false;
  f.SkipRest();
  // Shifted to node (1,1) as the records are read one by one.
  g.DDXX = X[1];
  g.DDYY = Y[1];
  for (long j = 1; j <= nY; ++j)
    for (long i = 1; i <= nX; ++i) {
      const auto e = static_cast<std::size_t>(NodeIndex(i, j, nX));
      X[e] = ToSingle(static_cast<Extended>(X[e]) - g.DDXX);
      Y[e] = ToSingle(static_cast<Extended>(Y[e]) - g.DDYY);
    }
  return true;
}

bool ReadFInParallel(dos::TextFile& f, GridState& g, Single& minFF, Single& maxFF) {
  const long nX = g.nX, nY = g.nY;
  auto& F = *g.F;
  const bool done = ReadRecordsInParallel(f.Rest(), nX * nY, 1, [&](long k, const Single* v) {
    F[static_cast<std::size_t>(NodeIndex(k / nY + 1, k % nY + 1, nX))] = v[0];
  });
  if (!done) return false;
  f.SkipRest();
  // The extremes are taken after the parallel part, so its threads share no running minimum. minFF
  // and maxFF must come in with their starting values.
  for (long j = 1; j <= nY; ++j)
    for (long i = 1; i <= nX; ++i) {
      const Single v = F[static_cast<std::size_t>(NodeIndex(i, j, nX))];
      if (v < minFF) minFF = v;
      if (v > maxFF) maxFF = v;
    }
  return true;
}

}  // namespace

Integer ReadXYHeader(dos::TextFile& f, GridState& g) {
  g.InfoStr = f.ReadLn(60);
  long n = 0;
  const bool beyond = g.MaxNodes > kMaxNodes;
  int e = f.ReadInteger(n);
  if (e == 0) {
    // Where more nodes than the format's are allowed, a side past the
    // 16-bit range is a grid too big, not a failure.
    if (beyond && (n < -32768 || n > 32767)) return 12;
    g.nX = ToInt(n);
    e = f.ReadInteger(n);
    if (e == 0) {
      if (beyond && (n < -32768 || n > 32767)) return 12;
      g.nY = ToInt(n);
    }
  }
  // A grid needs two nodes each way for a single cell; with fewer (an empty
  // or a negative size, a header without sizes) no picture can be drawn.
  if (e != 0 || !GridSizeUsable(g.nX, g.nY)) return 4;
  // With the format's limit of 16000, 160 x 100 nodes pass and 161 x 100 give 12.
  if (static_cast<long long>(g.nX) * g.nY > g.MaxNodes) return 12;
  return 0;
}

Integer ReadF2DHeader(dos::TextFile& f, std::string_view XYfile, GridState& g, Byte& Ftype) {
  g.InfoStrF = f.ReadLn(60);
  long t = 0;
  int e = f.ReadInteger(t);
  std::string owner;
  if (e == 0) {
    Ftype = ToByte(t);
    f.SkipLine();
    owner = f.ReadLn(255);
  }
  // Only the name from the file is upper-cased, so XYfile must be passed in upper case.
  return e == 0 && StUpCase(owner) == XYfile ? 0 : 6;
}

Integer ReadXYNodes(dos::TextFile& f, GridState& g, const ProgressFn& progress) {
  g.InfoStr = f.ReadLn(60);
  g.nX = ToInt(ReadIntOrFail(f));
  g.nY = ToInt(ReadIntOrFail(f));
  f.SkipLine();
  const long nX = g.nX, nY = g.nY, n = nX * nY;
  // A grid above MaxNodes gets no room; At then stops the loop with a range failure at the first
  // element beyond the array.
  if (n <= g.MaxNodes) {
    FitGrid(g.X, n);
    FitGrid(g.Y, n);
  }
  if (n > kMaxNodes && n <= g.MaxNodes && ReadXYInParallel(f, g)) {
    progress(n, n);
    return 0;
  }
  long s = 0;
  for (long i = 1; i <= nX; ++i) {
    for (long j = 1; j <= nY; ++j) {
      if (f.Eof()) return 18;
      const long k = NodeIndex(i, j, nX);
      Single& x = At(g.X, k);
      Single& y = At(g.Y, k);
      x = ToSingle(ReadRealOrFail(f));
      y = ToSingle(ReadRealOrFail(f));
      f.SkipLine();
      // The first record sets the shift before it is applied: x values 500 and 510 become 0 and
      // 10.
      if (i == 1 && j == 1) {
        g.DDXX = x;
        g.DDYY = y;
      }
      x = ToSingle(static_cast<Extended>(x) - g.DDXX);
      y = ToSingle(static_cast<Extended>(y) - g.DDYY);
      ++s;
      progress(s, n);
      // Anything left after the last node means too many records.
      if (i == nX && j == nY && !f.Eof()) return 18;
    }
  }
  return 0;
}

Integer ReadFValues(dos::TextFile& f, GridState& g, Byte& Ftype, Single& minFF, Single& maxFF,
                    const ProgressFn& progress) {
  g.InfoStrF = f.ReadLn(60);
  Ftype = ToByte(ReadIntOrFail(f));
  f.SkipLine();
  if (Ftype != 1 && Ftype != 2) return 10;
  // Skips the line with the grid file's name, which only ReadF2DHeader compares.
  f.SkipLine();
  maxFF = -1e35f;
  minFF = 1e35f;
  if (static_cast<long long>(g.nX) * g.nY <= g.MaxNodes) FitGrid(g.F, static_cast<long long>(g.nX) * g.nY);
  // From here the sizes count cells: 5 x 4 nodes give 4 x 3 = 12 values. NodeIndex with the
  // reduced nX equals CellIndex with the full one.
  if (Ftype == 2) {
    g.nX = ToInt(g.nX - 1);
    g.nY = ToInt(g.nY - 1);
  }
  auto fail19 = [&] {
    if (Ftype == 2) {
      g.nX = ToInt(g.nX + 1);
      g.nY = ToInt(g.nY + 1);
    }
    return Integer{19};
  };
  const long nX = g.nX, nY = g.nY, n = nX * nY;
  if (n > kMaxNodes && n <= g.MaxNodes && ReadFInParallel(f, g, minFF, maxFF)) {
    progress(n, n);
    return 0;
  }
  long s = 0;
  for (long i = 1; i <= nX; ++i) {
    for (long j = 1; j <= nY; ++j) {
      if (f.Eof()) return fail19();
      Single& v = At(g.F, NodeIndex(i, j, nX));
      v = ToSingle(ReadRealOrFail(f));
      f.SkipLine();
      if (v < minFF) minFF = v;
      if (v > maxFF) maxFF = v;
      ++s;
      progress(s, n);
      if (i == nX && j == nY && !f.Eof()) return fail19();
    }
  }
  return 0;
}
