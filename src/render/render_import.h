// Grids of other programs for zerk render (tables and NetCDF, read and
// handed to the loader as XY and F2D files of a private folder) and the
// converter that writes such files for the menus:
//     zerk convert IN -o GRID.XY [FUNC.F2D] [--shape NXxNY] [--var NAME] [--index DIM=K]...
#pragma once

#include <string>
#include <vector>

#include "grid/import.h"
#include "render/options.h"

// The grid of o.input; throws RenderFailure with the one-line refusal.
ImportedGridType ImportGrid(const ImportOptions& o);

// A private folder holding IMPORT.XY and IMPORT.F2D of a grid, removed with
// this object.
class ImportedFiles {
 public:
  explicit ImportedFiles(const ImportedGridType& g);  // throws RenderFailure
  ~ImportedFiles();
  ImportedFiles(const ImportedFiles&) = delete;
  ImportedFiles& operator=(const ImportedFiles&) = delete;
  std::string xy, f2d;  // host paths

 private:
  std::string dir_;
};

// zerk convert: the exit code (0 written, 1 refused, 2 a bad command line).
int ConvertMain(int argc, char** argv, int first);
