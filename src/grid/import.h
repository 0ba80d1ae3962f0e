// Grids of other programs: plain text and CSV tables of x y f (or i j x y
// f) rows and NetCDF variables, read into node arrays, and the XY and F2D
// files the menus open written from them. Pure functions: a refusal is one
// line naming the file and the line or variable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Node (i, j), i = 1..nX, j = 1..nY, at element (j-1)*nX + (i-1).
struct ImportedGridType {
  long nX = 0, nY = 0;
  std::vector<double> x, y, f;
  std::string title;  // for the files' first lines (UTF-8)
};

struct TableShapeType {
  long nX = 0, nY = 0;  // 0: found from the rows
};

// "NXxNY" as a shape; false when it is none.
bool ReadShape(std::string_view text, TableShapeType& shape);

// A table's bytes (name for messages). Rows of 3 values x y f or 5 values
// i j x y f, by commas, semicolons, tabs or blanks; a first row of words is a
// header (naming the columns i, j, x, y and any other word for f). Without
// i and j the rows run along one index first: the shape is shape, or found
// where x or y repeats from one row to the next. "" or the refusal.
std::string ReadTable(const std::string& name, std::string_view bytes, const TableShapeType& shape,
                      ImportedGridType& g);

// NetCDF: variable var of the file, 2-D after fixing the other dimensions
// by index ("DIM=K", each once), its coordinates from the CF coordinates
// attribute or from 1-D coordinate variables of its dimensions (X the one
// whose units or axis say east, Y north; else the last dimension is X).
// "" or the refusal.
std::string ReadNetCdf(const std::string& path, const std::string& var, const std::vector<std::string>& index,
                       ImportedGridType& g);

// True for the names of tables (.csv .txt .dat .tsv) and NetCDF (.nc .nc4 .cdf).
bool IsTableName(std::string_view name);
bool IsNetCdfName(std::string_view name);

// Why the XY and F2D files cannot hold g (message-4 rules: two nodes or more
// each way, sides within 16 bits, values within the real range); "" if
// they can.
std::string XYCannotHold(const ImportedGridType& g);
// The files' bytes: the XY file (first index slowest, CR LF) and the node
// values (type 1) naming xy_name. Numbers as the shortest texts that read
// back to the same single-precision values.
std::string XYFileText(const ImportedGridType& g);
std::string F2DFileText(const ImportedGridType& g, std::string_view xy_name);
