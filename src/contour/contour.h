// The contour picture: placement of the grid in the picture window, cell
// contouring, the isoline, tone and grid pictures, the isoline highlight and
// the interactive positioning dialogue.
//
// The transform (Op, sl, sf) lives in trf (model/state.h), the grid
// arrays in grd (model/grid.h), the level table and the band limits in lev.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/rt.h"
#include "model/values.h"
#include "pc/graph.h"

// Picture colours (16-colour palette indices).
inline constexpr Word ClrGrd = 1;   // grid lines
inline constexpr Word ClrLn = 7;    // outline; colour left after a pass
inline constexpr Word ClrLvP = 4;   // isolines at or above zeroF
inline constexpr Word ClrLvM = 9;   // isolines below zeroF
inline constexpr Word ClrMrk = 15;  // highlighted isoline

// One isoline segment in window pixels.
struct LnType {
  Integer x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// The segments of one cell, elements 1..4 (index 0 unused).
using SLnType = std::array<LnType, 5>;

// Process-wide state of the picture code.
struct ContourState {
  PointType Rp{};  // the point last mapped by a picture pass
  // Base vertical factor of the output medium and mode; the shell sets it
  // whenever a text-mode phase ends with a load (the panel shows sf/sf0).
  Real sf0 = 1.0;
  // Step values of the positioning dialogue (SIS): scale factors per key
  // press and the move in pixels.
  Real inc = 1.0, incY = 1.0;
  Integer dl = 0;
  // The last highlight of GetMarks: its level, window, colours and the
  // window pixels it recoloured, so that taking it away puts back only
  // those. Cleared by a new isoline picture.
  bool MarkOn = false;
  Single MarkF = 0;
  ViewPortType MarkW{};
  Word MarkMk = 0, MarkLn = 0;
  std::vector<PointType> Marked;
  // The tone picture outlines each cell in the background colour (the
  // program's way); the batch renderer may leave that out.
  bool CellBorders = true;
};

extern ContourState ctr;

// Back to the values at program start (tests use this).
void ResetContour();

// --- placement and transform ---------------------------------------------

// Rp := (nint(Op.X + sl*X), nint(sf*(Op.Y - sl*Y))), 16-bit, window pixels.
void GetPoint(PointType& Rp, const PointType& Op, Single X, Single Y, Real sl, Real sf);
// Sets Op and sl so that the grid's bounding box fills the fraction C of w
// in the limiting direction, its left edge at dx of the width and its top
// edge at dy of the height; sf is read only. A direction in which all nodes
// coincide does not limit the scale; with both spans zero sl is 1.
void SetImagePosition(PointType& Op, Real& sl, Real& sf, const ViewPortType& w, Single C, Single dx, Single dy);
// True when the transform can map every node of the loaded grid: sl and sf
// in the real range (nonzero) and every node pixel in the 16-bit range. The
// shell calls it before drawing a position restored from a PCT file and
// falls back to SetImagePosition when it is false.
bool PositionMappable(const PointType& Op, Real sl, Real sf);

// --- cell contouring -------------------------------------------------------

// Segments of level ff in cell (i, j) (1 <= i < nX, 1 <= j < nY), from the
// node values F and the node pixels Xp, Yp: writes Ln[1..k], returns k (0..4).
Byte Get1234(Integer i, Integer j, Single ff, SLnType& Ln);

// --- isoline picture ----------------------------------------------------------

// Colour of the isoline of level lv: ClrLvM below zeroF, else ClrLvP.
Word LevColor(Real lv);
// The whole isoline picture into w (grid when Grd is on, outline when
// Border is on); fills Xp, Yp. Stops before a level when a key waits.
void PaintLImage(OnOff Grd, const ViewPortType& w);
// The isoline of level ff in the current colour.
void GetISO(const ViewPortType& w, Single ff);
// Recolours the isoline of level ff, one pixel per segment, from ColorLn to
// ColorMk. The same call with the colours swapped takes the last highlight
// away again: only the pixels that highlight changed turn back.
void GetMarks(const ViewPortType& w, Single ff, Word ColorMk, Word ColorLn);
// The outline of the grid from Xp, Yp in the current colour.
void GetBnd(const ViewPortType& w);
// All grid lines from Xp, Yp in Color.
void GetGrid(const ViewPortType& w, Word Color);

// --- tone picture -------------------------------------------------------------

// Redraws the picture of the current style Stl in w.
void PaintImage(OnOff Grd, const ViewPortType& w);
// The tone picture into w; stops before a cell when a key waits.
void PaintSImage(PictureStyle Stl, const ViewPortType& w);
// Pattern number 0..7 of a cell value by the band limits lev.Bnd.
Byte SetnFPT(Single FFF);
// The outline of the grid, nodes mapped afresh (the tone picture's own).
void PaintBorder();
// One outline segment between node (i1, j1) and node (i2, j2).
void Side(Integer i1, Integer j1, Integer i2, Integer j2);

// --- interactive positioning ------------------------------------------------

// Step values for the digit ch ('1'..'9') in a window w: ctr.inc, ctr.incY, ctr.dl.
void SIS(char ch, const ViewPortType& w);
// Applies one positioning key (code after the extended-key 0) to trf and
// Grd with the current step values. Returns false, changing nothing, when
// the result could not be mapped (16-bit origin or pixels, real scales).
bool PositionKey(char ch, Setting<OnOff>& Grd);
// The read-out panel w1 (origin and scales).
namespace contour {
void Info(const ViewPortType& w1);
}  // namespace contour
// The positioning dialogue on the picture in w; returns on Esc.
void Image(const ViewPortType& w);
