// Joining the cell segments of each level into polylines.
//
// A crossing point is named by its grid edge. Each cell segment links two
// edges; an edge inside the grid is shared by two cells, so an isoline
// passes from cell to cell through it. In a saddle cell the screen draws
// both ways of joining the four points (a closed quadrilateral), so points
// there have more than two segments: the walks below use every segment
// exactly once, starting at points with an odd number of segments (the
// boundary, and saddles), and what is left forms closed rings.
#include "contour/isojoin.h"

#include <algorithm>

#include "contour/cell_cut.h"
#include "contour/level_cells.h"
#include "core/state_reset.h"
#include "model/grid.h"
#include "model/state.h"

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

struct SegType {
  std::uint32_t ea, eb;  // edges of the first and the second end
  std::uint32_t cell;    // element of the cell's corner A
};

// An edge that the level crosses: its segments (at most four, in a saddle
// cell on either side), those not yet walked, and the crossing's fraction.
struct EdgeRecType {
  std::uint32_t id;
  Byte deg, rem;
  std::array<std::uint32_t, 4> adj;
  Single afwd;
};

// Working arrays, kept between calls. Grids of the format's size keep a
// record for every edge, marked with the level's run number instead of
// cleared; larger ones keep records only for the edges a level crosses,
// slot mapping every edge to its record, valid where the record names that
// edge back (one number per edge instead of a record).
struct JoinWorkType {
  LevelCellsType cells;
  const LevelCellsType* use = nullptr;  // the cells of this call: cells, or the picture's
  std::uint32_t run = 0;
  std::vector<std::uint32_t> stamp;  // dense: the run that touched the edge
  std::vector<std::uint32_t> slot;   // sparse: the edge's record
  std::vector<EdgeRecType> edges;
  std::vector<SegType> segs;
  std::vector<Byte> used;
  std::vector<std::uint32_t> odd;
};
JoinWorkType g_work;  // rebuilt by every join, kept for its storage
[[maybe_unused]] const bool kStateReset = rt::RegisterStateReset(rt::kRankContour, [] { g_work = JoinWorkType{}; });

// The store's two ways, chosen once per call (kDense), not at every edge.
template <bool kDense>
bool Has(const JoinWorkType& w, std::uint32_t id) {
  if constexpr (kDense) {
    return w.stamp[id] == w.run;
  } else {
    const std::uint32_t s = w.slot[id];
    return s < w.edges.size() && w.edges[s].id == id;
  }
}
template <bool kDense>
EdgeRecType& Rec(JoinWorkType& w, std::uint32_t id) {
  return w.edges[kDense ? id : w.slot[id]];
}
template <bool kDense>
const EdgeRecType& Rec(const JoinWorkType& w, std::uint32_t id) {
  return w.edges[kDense ? id : w.slot[id]];
}

struct EdgeIds {
  int nX = 0, hn = 0;  // edges along i come first: (nX-1)*nY of them
  // From 0: edges along i lie nX-1 to a row as the cells do, edges along j
  // nX to a row as the nodes do.
  std::uint32_t AlongI(int i, int j) const { return static_cast<std::uint32_t>(CellIndex(i, j, nX) - 1); }
  std::uint32_t AlongJ(int i, int j) const { return static_cast<std::uint32_t>(hn + NodeIndex(i, j, nX) - 1); }
  void Nodes(std::uint32_t id, std::int32_t& p, std::int32_t& q) const {
    const int e = static_cast<int>(id);
    if (e < hn) {
      const int j = e / (nX - 1) + 1, i = e % (nX - 1) + 1;
      p = NodeIndex(i, j, nX);
      q = p + 1;
    } else {
      const int t = e - hn, j = t / nX + 1, i = t % nX + 1;
      p = NodeIndex(i, j, nX);
      q = p + nX;
    }
  }
};

template <bool kDense>
void Touch(JoinWorkType& w, std::uint32_t id, Single a) {
  if (Has<kDense>(w, id)) return;
  if constexpr (kDense) {
    w.stamp[id] = w.run;
    w.edges[id] = {id, 0, 0, {}, a};
    return;
  }
  w.slot[id] = static_cast<std::uint32_t>(w.edges.size());
  w.edges.push_back({id, 0, 0, {}, a});
}

template <bool kDense>
void Link(JoinWorkType& w, std::uint32_t id, std::uint32_t seg) {
  EdgeRecType& e = Rec<kDense>(w, id);
  e.adj[e.deg++] = seg;
  ++e.rem;
}

// The segments of level ff in the cells that may hold it, with their links.
template <bool kDense>
void CollectLevel(JoinWorkType& w, const EdgeIds& ids, int level, Single ff) {
  const auto& F = *grd.F;
  w.segs.clear();
  cut::CellCutType c;
  std::array<std::array<Byte, 2>, 5> pr;
  std::array<std::uint32_t, 5> eid;
  for (std::size_t k = w.use->start[level]; k < w.use->start[level + 1]; ++k) {
    const std::uint32_t ij = w.use->cell[k];
    const int i = static_cast<int>(ij >> 16), j = static_cast<int>(ij & 0xFFFF);
    cut::CutCell(i, j, ff, c);
    if (c.k1 < 2) continue;
    eid = {0, ids.AlongI(i, j), ids.AlongJ(i + 1, j), ids.AlongI(i, j + 1), ids.AlongJ(i, j)};
    for (int e = 1; e <= 4; ++e) {
      if (c.flg[e] == 0) continue;
      // Edges 1 and 2 run from the lower node to the higher; the fraction
      // of edges 3 and 4 from the lower node is the neighbour cell's own.
      Single a = c.a[e];
      if (e > 2 && !Has<kDense>(w, eid[e])) cut::Fraction(ff, F[c.to[e]], F[c.from[e]], a);
      Touch<kDense>(w, eid[e], a);
    }
    const Byte n = cut::Pairs(c, pr);
    for (Byte s = 1; s <= n; ++s) {
      const auto seg = static_cast<std::uint32_t>(w.segs.size());
      w.segs.push_back({eid[pr[s][0]], eid[pr[s][1]], static_cast<std::uint32_t>(c.from[1])});
      Link<kDense>(w, eid[pr[s][0]], seg);
      Link<kDense>(w, eid[pr[s][1]], seg);
    }
  }
}

// The next unused segment at edge id, preferring one outside the cell the
// walk came through, so that a line crosses each cell once where it can.
template <bool kDense>
std::uint32_t NextSeg(const JoinWorkType& w, std::uint32_t id, std::uint32_t from_cell) {
  std::uint32_t any = kNone;
  const EdgeRecType& e = Rec<kDense>(w, id);
  for (Byte k = 0; k < e.deg; ++k) {
    const std::uint32_t s = e.adj[k];
    if (w.used[s]) continue;
    if (w.segs[s].cell != from_cell) return s;
    if (any == kNone) any = s;
  }
  return any;
}

template <bool kDense>
void PushPoint(const JoinWorkType& w, const EdgeIds& ids, std::uint32_t id, IsoLinesType& out) {
  IsoPointType pt;
  ids.Nodes(id, pt.p, pt.q);
  pt.a = Rec<kDense>(w, id).afwd;
  out.points.push_back(pt);
}

// One walk from edge start; a ring walk stops when it is back at its start.
template <bool kDense>
void Walk(JoinWorkType& w, const EdgeIds& ids, std::uint32_t start, bool ring, IsoLineType line, IsoLinesType& out) {
  line.first = out.points.size();
  PushPoint<kDense>(w, ids, start, out);
  std::uint32_t at = start, cell = kNone;
  for (;;) {
    const std::uint32_t s = NextSeg<kDense>(w, at, cell);
    if (s == kNone) break;
    w.used[s] = 1;
    const SegType& sg = w.segs[s];
    const std::uint32_t to = sg.ea == at ? sg.eb : sg.ea;
    --Rec<kDense>(w, at).rem;
    --Rec<kDense>(w, to).rem;
    if (ring && to == start) {
      line.closed = true;
      break;
    }
    PushPoint<kDense>(w, ids, to, out);
    at = to;
    cell = sg.cell;
  }
  line.count = static_cast<std::uint32_t>(out.points.size() - line.first);
  out.lines.push_back(line);
}

template <bool kDense>
void JoinLevel(JoinWorkType& w, const EdgeIds& ids, int level, IsoLinesType& out) {
  const Single ff = static_cast<Single>(lev.LevISO[level]);
  if constexpr (kDense) {
    ++w.run;
  } else {
    w.edges.clear();
  }
  CollectLevel<kDense>(w, ids, level, ff);
  w.used.assign(w.segs.size(), 0);
  IsoLineType line;
  line.level = static_cast<Integer>(level);
  line.ff = ff;
  // Open lines first, from their ends: points with one segment (on the
  // boundary) before points where three meet (in saddles), so that a line
  // through a saddle runs on as one line.
  for (Byte want : {Byte{1}, Byte{3}}) {
    w.odd.clear();
    for (const SegType& s : w.segs) {
      for (std::uint32_t e : {s.ea, s.eb})
        if (Rec<kDense>(w, e).deg == want) w.odd.push_back(e);
    }
    for (std::uint32_t e : w.odd)
      while (Rec<kDense>(w, e).rem % 2 == 1) Walk<kDense>(w, ids, e, false, line, out);
  }
  for (std::size_t s = 0; s < w.segs.size(); ++s)
    if (!w.used[s]) Walk<kDense>(w, ids, w.segs[s].ea, true, line, out);
}

}  // namespace

namespace {

void JoinOver(IsoLinesType& out, const LevelCellsType* known) {
  out.lines.clear();
  out.points.clear();
  const int nX = grd.nX, nY = grd.nY;
  if (lev.nISO > 100) throw RunError{kErrRange};  // past the level table
  const int nISO = std::max<int>(lev.nISO, 0);
  if (nX < 2 || nY < 2 || nISO == 0) return;
  JoinWorkType& w = g_work;
  EdgeIds ids{nX, (nX - 1) * nY};
  const std::size_t edges = static_cast<std::size_t>(ids.hn) + static_cast<std::size_t>(nX) * (nY - 1);
  const bool dense = edges <= 2 * static_cast<std::size_t>(kMaxNodes);
  if (dense) {
    if (w.stamp.size() < edges) {
      w.stamp.assign(edges, 0);
      w.run = 0;
    }
    if (w.edges.size() < edges) w.edges.resize(edges);
  } else {
    w.edges.clear();
    if (w.slot.size() < edges) w.slot.assign(edges, kNone);
  }
  if (known == nullptr) {
    FindLevelCells(nISO, w.cells);
    known = &w.cells;
  }
  w.use = known;
  // About one point per cell that holds a level, more in saddles: room made
  // once rather than the points copied as they grow.
  out.points.reserve(known->cell.size() * 3 / 2 + 64);
  for (int l = 1; l <= nISO; ++l) {
    if (dense) {
      JoinLevel<true>(w, ids, l, out);
    } else {
      JoinLevel<false>(w, ids, l, out);
    }
  }
}

}  // namespace

void JoinIsolines(IsoLinesType& out) { JoinOver(out, nullptr); }

void JoinIsolines(IsoLinesType& out, const LevelCellsType& cells) { JoinOver(out, &cells); }

namespace {

// The point at the fraction a between the values of its two nodes.
template <class Field>
void Between(const Field& xs, const Field& ys, const IsoPointType& pt, double& x, double& y) {
  const double t = pt.a;
  x = xs[pt.p] * (1.0 - t) + xs[pt.q] * t;
  y = ys[pt.p] * (1.0 - t) + ys[pt.q] * t;
}

}  // namespace

void IsoWorld(const IsoPointType& pt, double& x, double& y) { Between(*grd.X, *grd.Y, pt, x, y); }

void IsoWindow(const IsoPointType& pt, double& x, double& y) { Between(*grd.Xp, *grd.Yp, pt, x, y); }

namespace {

// The two cells of an edge by the element of their corner A: the cell in
// which the edge is edge 1 or 2 (computed from p to q) and the other one.
struct EdgeCellsType {
  int fwd, bwd;
};
EdgeCellsType CellsOf(const IsoPointType& pt) {
  const int nX = grd.nX;
  if (pt.q == pt.p + 1) return {pt.p, pt.p - nX};  // along i: above it, below it
  return {pt.p - 1, pt.p};                         // along j: left of it, right of it
}

PointType CellPixel(const IsoPointType& pt, bool fwd, Single ff) {
  const auto& Xp = *grd.Xp;
  const auto& Yp = *grd.Yp;
  const auto& F = *grd.F;
  if (fwd) return {cut::Pixel(Xp[pt.p], Xp[pt.q], pt.a), cut::Pixel(Yp[pt.p], Yp[pt.q], pt.a)};
  Single a = 0;
  cut::Fraction(ff, F[pt.q], F[pt.p], a);
  return {cut::Pixel(Xp[pt.q], Xp[pt.p], a), cut::Pixel(Yp[pt.q], Yp[pt.p], a)};
}

}  // namespace

void IsoPixelSegments(const IsoLinesType& all, const IsoLineType& line, std::vector<LnType>& segs) {
  const std::uint32_t n = line.count;
  const std::uint32_t last = line.closed ? n : (n == 0 ? 0 : n - 1);
  for (std::uint32_t k = 0; k < last; ++k) {
    const IsoPointType& a = all.points[line.first + k];
    const IsoPointType& b = all.points[line.first + (k + 1) % n];
    const EdgeCellsType ca = CellsOf(a), cb = CellsOf(b);
    const int cell = (ca.fwd == cb.fwd || ca.fwd == cb.bwd) ? ca.fwd : ca.bwd;
    const PointType pa = CellPixel(a, ca.fwd == cell, line.ff);
    const PointType pb = CellPixel(b, cb.fwd == cell, line.ff);
    segs.push_back({pa.X, pa.Y, pb.X, pb.Y});
  }
}
