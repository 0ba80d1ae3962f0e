/*
 * Turns a text table of grid nodes into an ImportedGridType and writes such a grid out as the text
 * of an XY and an F2D file. ReadTable parses the rows, works out which node each row belongs to,
 * and stores x, y and f with i running fastest. XYCannotHold then tells whether the files can take
 * the grid, and XYFileText and F2DFileText write it with j running fastest. ReadTable and
 * XYCannotHold report trouble as a message; an empty string means success.
 */
#include "grid/import.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

#include "core/cp866.h"

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 127 may have as plain char.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Only s is lowered, so suffix has to be given in lower case.
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && Lower(s.substr(s.size() - suffix.size())) == suffix;
}

// The fields of one line: split at commas, semicolons, tabs and blanks
// (runs of blanks count once; a comma between blanks once).
std::vector<std::string_view> Fields(std::string_view line) {
  // The fields are views into line and live no longer than its text. "1 , 2;3" gives three fields;
  // "1,,2" gives an empty one in the middle, which Number later refuses, so a missing value does
  // not shift the columns.
  std::vector<std::string_view> out;
  std::size_t at = 0;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (at < line.size()) {
    while (at < line.size() && blank(line[at])) ++at;
    if (at >= line.size()) break;
    std::size_t end = at;
    while (end < line.size() && !blank(line[end]) && line[end] != ',' && line[end] != ';') ++end;
    out.push_back(line.substr(at, end - at));
    at = end;
    while (at < line.size() && blank(line[at])) ++at;
    if (at < line.size() && (line[at] == ',' || line[at] == ';')) ++at;
  }
  return out;
}

// from_chars takes no leading plus, hence the removal. The whole field must be used up, so "1.5m"
// fails, and isfinite turns away "inf" and "nan", which from_chars accepts.
bool Number(std::string_view t, double& v) {
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  return r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(v);
}

struct RowType {
  long line;
  // In the order i, j, x, y, f whatever the order of the file's columns; i and j stay 0 in a table
  // of three columns.
  double v[5];
};

std::string Where(const std::string& name, long line) { return name + ": line " + std::to_string(line) + ": "; }

}  // namespace

// "40x30" gives nX 40 and nY 30; blanks around the x are refused. A failure can leave shape partly
// overwritten ("40xq" sets nX), so it is not to be used after false.
bool ReadShape(std::string_view text, TableShapeType& shape) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  auto whole = [](std::string_view t, long& v) {
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && v >= 2;
  };
  return whole(text.substr(0, x), shape.nX) && whole(text.substr(x + 1), shape.nY);
}

std::string ReadTable(const std::string& name, std::string_view bytes, const TableShapeType& shape,
                      ImportedGridType& g) {
  g = ImportedGridType{};
  g.title = name;
  // 0 until the first line that is neither blank nor a comment fixes the width; that line alone
  // may be a header.
  int cols = 0;
  int pos[5] = {-1, -1, -1, -1, -1};  // column of i, j, x, y, f
  std::vector<RowType> rows;
  long line = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view text = bytes.substr(at, end - at);
    at = end + 1;
    // Blank and comment lines count too, so messages give the line number an editor shows.
    ++line;
    const std::vector<std::string_view> f = Fields(text);
    if (f.empty() || f[0].front() == '#') continue;
    RowType r{line, {0, 0, 0, 0, 0}};
    double first = 0;
    if (cols == 0 && !Number(f[0], first)) {  // the header
      if (f.size() != 3 && f.size() != 5)
        return Where(name, line) + std::to_string(f.size()) + " columns; a table has 3 (x y f) or 5 (i j x y f)";
      cols = static_cast<int>(f.size());
      // Columns named i, j, x, y take their places, the one other word is
      // the value; a header naming none of them leaves the columns in order.
      int found[5] = {-1, -1, -1, -1, -1};
      bool named = true;
      for (int c = 0; c < cols; ++c) {
        const std::string w = Lower(f[static_cast<std::size_t>(c)]);
        const int k = w == "i" ? 0 : w == "j" ? 1 : w == "x" ? 2 : w == "y" ? 3 : 4;
        // A second column of the same kind spoils the naming. "lon lat val" has three words of
        // kind 4 and is read in order as x, y, f.
        if (found[k] >= 0) named = false;
        found[k] = c;
      }
      if (found[2] < 0 || found[3] < 0 || (cols == 5 && (found[0] < 0 || found[1] < 0))) named = false;
      if (cols == 3 && (found[0] >= 0 || found[1] >= 0)) named = false;
      // "f,y,x" gives pos = -1, -1, 2, 1, 0. Without names, three columns give -1, -1, 0, 1, 2 and
      // five give 0 to 4.
      for (int k = 0; k < 5; ++k) pos[k] = named ? found[k] : cols == 5 ? k : (k < 2 ? -1 : k - 2);
      continue;
    }
    if (cols == 0) {
      if (f.size() != 3 && f.size() != 5)
        return Where(name, line) + std::to_string(f.size()) + " values; a table has 3 (x y f) or 5 (i j x y f)";
      cols = static_cast<int>(f.size());
      for (int k = 0; k < 5; ++k) pos[k] = cols == 5 ? k : (k < 2 ? -1 : k - 2);
    }
    if (static_cast<int>(f.size()) != cols)
      return Where(name, line) + std::to_string(f.size()) + " values where the rows above have " + std::to_string(cols);
    for (int k = 0; k < 5; ++k) {
      if (pos[k] < 0) continue;
      const std::string_view t = f[static_cast<std::size_t>(pos[k])];
      if (!Number(t, r.v[k])) return Where(name, line) + "\"" + std::string(t) + "\" is not a number";
    }
    rows.push_back(r);
  }
  if (rows.empty()) return name + ": no rows of values";
  const auto n = static_cast<long>(rows.size());
  std::vector<long> slot(rows.size());
  // Only a table of five columns has indices; shape is then ignored.
  if (pos[0] >= 0) {
    // Indices given: the grid spans them, each node once.
    double lo_i = rows[0].v[0], hi_i = lo_i, lo_j = rows[0].v[1], hi_j = lo_j;
    for (const RowType& r : rows) {
      // The 1E9 limit keeps the spans exact in a double, and the product nX * nY, at most about
      // 4E18, within a 64-bit long.
      for (int k = 0; k < 2; ++k)
        if (r.v[k] != std::floor(r.v[k]) || std::fabs(r.v[k]) > 1e9)
          return Where(name, r.line) + "the indices i and j are whole numbers";
      lo_i = std::min(lo_i, r.v[0]), hi_i = std::max(hi_i, r.v[0]);
      lo_j = std::min(lo_j, r.v[1]), hi_j = std::max(hi_j, r.v[1]);
    }
    g.nX = static_cast<long>(hi_i - lo_i) + 1;
    g.nY = static_cast<long>(hi_j - lo_j) + 1;
    // With as many rows as nodes and no node twice, as checked below, none can be missing.
    if (g.nX * g.nY != n)
      return name + ": " + std::to_string(n) + " rows for indices spanning " + std::to_string(g.nX) + " x " +
             std::to_string(g.nY) + " nodes";
    std::vector<char> seen(static_cast<std::size_t>(n), 0);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      // Indices may start anywhere. For i from 1 to 3 and j from 0, node i = 2, j = 1 goes to 1 *
      // 3 + 1 = 4.
      const long e = static_cast<long>(rows[k].v[1] - lo_j) * g.nX + static_cast<long>(rows[k].v[0] - lo_i);
      if (seen[static_cast<std::size_t>(e)])
        return Where(name, rows[k].line) + "node " + std::to_string(static_cast<long>(rows[k].v[0])) + ", " +
               std::to_string(static_cast<long>(rows[k].v[1])) + " a second time";
      seen[static_cast<std::size_t>(e)] = 1;
      slot[k] = e;
    }
  } else {
    // Which index runs first: x stays while j runs (rows along j), or y
    // stays while i runs; a curvilinear grid without repeats: i first.
    const bool along_j = n > 1 && rows[0].v[2] == rows[1].v[2] && rows[0].v[3] != rows[1].v[3];
    // Number of rows in one run of the faster index.
    long run = 0;
    if (shape.nX > 0) {
      g.nX = shape.nX;
      g.nY = shape.nY;
      if (g.nX * g.nY != n)
        return name + ": " + std::to_string(n) + " rows, the shape " + std::to_string(shape.nX) + "x" +
               std::to_string(shape.nY) + " needs " + std::to_string(g.nX * g.nY);
      run = along_j ? g.nY : g.nX;
    } else {
      const int same = along_j ? 2 : 3;
      while (run < n && rows[static_cast<std::size_t>(run)].v[same] == rows[0].v[same]) ++run;
      // A run of 1 means no repeat, and a run of n means that the value never changes; neither
      // tells the shape.
      if (run < 2 || run == n)
        return name + ": the shape cannot be found (no x or y repeats along the rows); give --shape NXxNY";
      // Only the first run is measured; of the other rows just the count is checked.
      if (n % run != 0)
        return name + ": " + std::to_string(n) + " rows do not divide into runs of " + std::to_string(run) +
               " (where " + (along_j ? "x" : "y") + " repeats); give --shape NXxNY";
      (along_j ? g.nY : g.nX) = run;
      (along_j ? g.nX : g.nY) = n / run;
    }
    // Six rows with x repeating three times give run 3, nY 3 and nX 2; row 4 is then j = 1, i = 1
    // and goes to slot 1 * 2 + 1 = 3.
    for (long k = 0; k < n; ++k) slot[static_cast<std::size_t>(k)] = along_j ? (k % run) * g.nX + k / run : k;
  }
  g.x.resize(static_cast<std::size_t>(n));
  g.y.resize(static_cast<std::size_t>(n));
  g.f.resize(static_cast<std::size_t>(n));
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const auto e = static_cast<std::size_t>(slot[k]);
    g.x[e] = rows[k].v[2];
    g.y[e] = rows[k].v[3];
    g.f[e] = rows[k].v[4];
  }
  return {};
}

bool IsTableName(std::string_view name) {
  return EndsWith(name, ".csv") || EndsWith(name, ".txt") || EndsWith(name, ".dat") || EndsWith(name, ".tsv");
}

bool IsNetCdfName(std::string_view name) {
  return EndsWith(name, ".nc") || EndsWith(name, ".nc4") || EndsWith(name, ".cdf");
}

// ReadTable can return a grid one node wide when indices are given, so the lower limit is checked
// here.
std::string XYCannotHold(const ImportedGridType& g) {
  if (g.nX < 2 || g.nY < 2) return "a grid needs two nodes or more each way";
  if (g.nX > 32767 || g.nY > 32767) return "a side of more than 32767 nodes";
  // The negated test also catches NaN, which fails every comparison. The limit lies below the
  // largest float, so PutSingle's cast cannot overflow.
  for (const std::vector<double>* a : {&g.x, &g.y, &g.f})
    for (double v : *a)
      if (!(std::fabs(v) <= 1.7e38)) return "a value beyond the real range of the files (1.7E38)";
  return {};
}

namespace {

// Writes the shortest text that reads back as the same float: 0.1 stays "0.1", without the digits
// the double would add.
void PutSingle(std::string& s, double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
  s.append(buf, r.ptr);
}

// Line breaks become blanks because the description must fill exactly one line of the file. The
// cut to 60 comes after the conversion, when a character is one byte and cannot be split.
std::string Description(const std::string& title, std::string_view what) {
  std::string t = cp866::FromUtf8(title + std::string(what));
  for (char& c : t)
    if (c == '\r' || c == '\n') c = ' ';
  return t.substr(0, 60);
}

}  // namespace

std::string XYFileText(const ImportedGridType& g) {
  std::string s = Description(g.title, "") + "\r\n" + std::to_string(g.nX) + " " + std::to_string(g.nY) + "\r\n";
  s.reserve(s.size() + static_cast<std::size_t>(g.nX * g.nY) * 24);
  // With nX 2 and nY 3 the stored nodes are written in the order 0, 2, 4, 1, 3, 5.
  for (long i = 0; i < g.nX; ++i)
    for (long j = 0; j < g.nY; ++j) {
      const auto e = static_cast<std::size_t>(j * g.nX + i);
      PutSingle(s, g.x[e]);
      s += ' ';
      PutSingle(s, g.y[e]);
      s += "\r\n";
    }
  return s;
}

std::string F2DFileText(const ImportedGridType& g, std::string_view xy_name) {
  std::string s = Description(g.title, ", values") + "\r\n1\r\n" + std::string(xy_name) + "\r\n";
  s.reserve(s.size() + static_cast<std::size_t>(g.nX * g.nY) * 12);
  // The values carry no indices, so this order has to stay the same as in XYFileText.
  for (long i = 0; i < g.nX; ++i)
    for (long j = 0; j < g.nY; ++j) {
      PutSingle(s, g.f[static_cast<std::size_t>(j * g.nX + i)]);
      s += "\r\n";
    }
  return s;
}
