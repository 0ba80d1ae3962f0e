// NetCDF variables as grids, through the netCDF C library, loaded when a
// NetCDF file is read: linked in, it and the HDF5, curl and compression
// libraries it brings would be mapped at every start of the program.
#include <dlfcn.h>
#include <netcdf.h>

#include <algorithm>
#include <cstring>

#include "grid/import.h"

namespace {

// Each pointer takes its type from netcdf.h through decltype, which does not evaluate the name, so
// nothing here needs the library at link time. A function added here also needs its Bind call in
// Api(), or its pointer stays null.
struct NcApi {
  decltype(&::nc_open) open = nullptr;
  decltype(&::nc_close) close = nullptr;
  decltype(&::nc_strerror) strerror = nullptr;
  decltype(&::nc_inq_varid) inq_varid = nullptr;
  decltype(&::nc_inq_varname) inq_varname = nullptr;
  decltype(&::nc_inq_varndims) inq_varndims = nullptr;
  decltype(&::nc_inq_vardimid) inq_vardimid = nullptr;
  decltype(&::nc_inq_dim) inq_dim = nullptr;
  decltype(&::nc_inq_dimname) inq_dimname = nullptr;
  decltype(&::nc_inq_att) inq_att = nullptr;
  decltype(&::nc_get_att_text) get_att_text = nullptr;
  decltype(&::nc_get_att_double) get_att_double = nullptr;
  decltype(&::nc_inq_var_fill) inq_var_fill = nullptr;
  decltype(&::nc_get_vara_double) get_vara_double = nullptr;
};

// Looks name up in the loaded library and casts the address to the type of into. The compiler
// cannot check the one against the other, so name and pointer have to agree in each call.
template <typename F>
bool Bind(void* lib, const char* name, F& into) {
  into = reinterpret_cast<F>(::dlsym(lib, name));
  return into != nullptr;
}

// The library's functions, or null when it cannot be loaded (kept for the
// process: it is loaded once).
const NcApi* Api() {
  // The initialiser runs once, so a failed load is remembered as null and not tried again. The
  // handle of a complete load is never closed, because the pointers in the table lead into the
  // library.
  static const NcApi* api = []() -> const NcApi* {
    // RTLD_NOW resolves the library's undefined functions here, so an incomplete installation
    // fails at the load and not in the middle of a read.
    void* lib = ::dlopen("libnetcdf.so.19", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) lib = ::dlopen("libnetcdf.so", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return nullptr;
    static NcApi a;
    // The chain stops at the first missing function and the partly filled table is withheld, so a
    // caller tests one pointer instead of every function.
    const bool all = Bind(lib, "nc_open", a.open) && Bind(lib, "nc_close", a.close) &&
                     Bind(lib, "nc_strerror", a.strerror) && Bind(lib, "nc_inq_varid", a.inq_varid) &&
                     Bind(lib, "nc_inq_varname", a.inq_varname) && Bind(lib, "nc_inq_varndims", a.inq_varndims) &&
                     Bind(lib, "nc_inq_vardimid", a.inq_vardimid) && Bind(lib, "nc_inq_dim", a.inq_dim) &&
                     Bind(lib, "nc_inq_dimname", a.inq_dimname) && Bind(lib, "nc_inq_att", a.inq_att) &&
                     Bind(lib, "nc_get_att_text", a.get_att_text) && Bind(lib, "nc_get_att_double", a.get_att_double) &&
                     Bind(lib, "nc_inq_var_fill", a.inq_var_fill) && Bind(lib, "nc_get_vara_double", a.get_vara_double);
    return all ? &a : nullptr;
  }();
  return api;
}

const NcApi* nc = nullptr;  // set by ReadNetCdf for the helpers below

// Closes the file on whichever return ReadNetCdf takes. An id below 0 means that nothing is open.
struct NcFile {
  int id = -1;
  ~NcFile() {
    if (id >= 0) nc->close(id);
  }
};

// A text attribute, or "" when it is absent, unreadable or not of type NC_CHAR. The stored length
// may count closing NULs, which would spoil comparisons such as axis == "X", so they are cut off.
std::string Text(int f_id, int var, const char* att) {
  std::size_t len = 0;
  nc_type type = 0;
  if (nc->inq_att(f_id, var, att, &type, &len) != NC_NOERR || type != NC_CHAR) return {};
  std::string s(len, '\0');
  if (nc->get_att_text(f_id, var, att, s.data()) != NC_NOERR) return {};
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

bool HasAtt(int f_id, int var, const char* att) { return nc->inq_att(f_id, var, att, nullptr, nullptr) == NC_NOERR; }

std::string VarName(int f_id, int var) {
  char name[NC_MAX_NAME + 1] = {};
  nc->inq_varname(f_id, var, name);
  return name;
}

// 'X' for a coordinate that says east, 'Y' north, 0 neither.
char AxisOf(int f_id, int var) {
  const std::string units = Text(f_id, var, "units"), axis = Text(f_id, var, "axis");
  const std::string standard = Text(f_id, var, "standard_name");
  // The prefix admits both degree_east and degrees_east, and keeps a unit that merely contains
  // "east" from counting. The tests for X come first, so attributes that contradict each other
  // give 'X'.
  const bool degrees = units.rfind("degree", 0) == 0;
  if (axis == "X" || (degrees && units.find("east") != std::string::npos) || units == "degrees_E" ||
      standard == "longitude" || standard == "projection_x_coordinate")
    return 'X';
  if (axis == "Y" || (degrees && units.find("north") != std::string::npos) || units == "degrees_N" ||
      standard == "latitude" || standard == "projection_y_coordinate")
    return 'Y';
  return 0;
}

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while ((at = s.find_first_not_of(' ', at)) != std::string::npos) {
    // For the last word end is npos: substr cuts the count to the rest of the string, and the next
    // search from npos ends the loop. Runs of blanks give no empty words.
    const std::size_t end = s.find(' ', at);
    out.push_back(s.substr(at, end - at));
    at = end;
  }
  return out;
}

}  // namespace

std::string ReadNetCdf(const std::string& path, const std::string& var, const std::vector<std::string>& index,
                       ImportedGridType& g) {
  // A refusal further down can leave g partly filled; only the result "" makes it usable.
  g = ImportedGridType{};
  nc = Api();
  if (nc == nullptr) return path + ": the netCDF library (libnetcdf.so.19) cannot be loaded";
  NcFile f;
  if (int e = nc->open(path.c_str(), NC_NOWRITE, &f.id); e != NC_NOERR) {
    f.id = -1;
    return path + ": cannot be read as NetCDF: " + nc->strerror(e);
  }
  const int f_id = f.id;
  int v = -1;
  if (var.empty()) return path + ": name the variable with --var NAME";
  if (nc->inq_varid(f_id, var.c_str(), &v) != NC_NOERR) return path + ": no variable \"" + var + "\"";
  int ndims = 0;
  nc->inq_varndims(f_id, v, &ndims);
  std::vector<int> dims(static_cast<std::size_t>(ndims));
  nc->inq_vardimid(f_id, v, dims.data());
  // The block to read, one entry for each dimension of the variable. A fixed dimension keeps count
  // 1 and gets its start from index; a free one keeps start 0 and gets its whole length as count.
  std::vector<std::size_t> start(dims.size(), 0), count(dims.size(), 1);
  std::vector<int> free_dims;
  std::vector<bool> fixed(dims.size(), false);
  for (const std::string& item : index) {
    const std::size_t eq = item.find('=');
    const std::string dim = item.substr(0, eq);
    long k = -1;
    // Without '=' the whole item is taken as the name and k stays -1, which the range test refuses
    // if a dimension has that name.
    if (eq != std::string::npos) k = std::strtol(item.c_str() + eq + 1, nullptr, 10);
    bool found = false;
    for (std::size_t d = 0; d < dims.size(); ++d) {
      char name[NC_MAX_NAME + 1] = {};
      std::size_t len = 0;
      nc->inq_dim(f_id, dims[d], name, &len);
      if (dim != name) continue;
      if (k < 0 || static_cast<std::size_t>(k) >= len)
        return path + ": variable \"" + var + "\": --index " + item + ": dimension " + dim + " has indices 0.." +
               std::to_string(len - 1);
      start[d] = static_cast<std::size_t>(k);
      fixed[d] = true;
      found = true;
    }
    if (!found) return path + ": variable \"" + var + "\" has no dimension \"" + dim + "\" (--index " + item + ")";
  }
  std::string dim_names;
  for (std::size_t d = 0; d < dims.size(); ++d) {
    char name[NC_MAX_NAME + 1] = {};
    std::size_t len = 0;
    nc->inq_dim(f_id, dims[d], name, &len);
    dim_names += (d ? ", " : "") + std::string(name) + "=" + std::to_string(len);
    if (fixed[d]) continue;
    if (len == 1) continue;  // a dimension of one index fixes itself
    free_dims.push_back(static_cast<int>(d));
    count[d] = len;
  }
  // For (time=12, level=1, lat=180, lon=360) with time=3, start is {3,0,0,0} and count
  // {1,1,180,360}; lat and lon stay free, so nX is 360 and nY 180. A dimension of length 1 cannot
  // be a side of the grid.
  if (free_dims.size() != 2)
    return path + ": variable \"" + var + "\" (" + dim_names + ") is not 2-D; choose the other dimensions with " +
           "--index DIM=K";
  // The last free dimension runs along i, the other along j.
  const auto dj = static_cast<std::size_t>(free_dims[0]), di = static_cast<std::size_t>(free_dims[1]);
  g.nX = static_cast<long>(count[di]);
  g.nY = static_cast<long>(count[dj]);
  const auto n = static_cast<std::size_t>(g.nX * g.nY);
  g.f.resize(n);
  // netCDF delivers the last dimension fastest, and di comes after dj, so the values arrive in
  // node order and need no rearranging.
  if (nc->get_vara_double(f_id, v, start.data(), count.data(), g.f.data()) != NC_NOERR)
    return path + ": variable \"" + var + "\" cannot be read";
  // Holes in the data: the program has none in a grid.
  for (const char* att : {"_FillValue", "missing_value"}) {
    if (!HasAtt(f_id, v, att)) continue;
    double fill = 0;
    nc->get_att_double(f_id, v, att, &fill);
    for (double x : g.f)
      if (x == fill) return path + ": variable \"" + var + "\" has missing values (" + att + "); a grid has none";
  }
  {
    int no_fill = 0;
    double fill = 0;
    if (!HasAtt(f_id, v, "_FillValue") && nc->inq_var_fill(f_id, v, &no_fill, &fill) == NC_NOERR && !no_fill)
      for (double x : g.f)
        if (x == fill) return path + ": variable \"" + var + "\" has unwritten (fill) values; a grid has none";
  }
  g.title = path + " " + var;
  // The coordinates: 2-D ones named by the variable, or 1-D ones of its dimensions.
  int xv = -1, yv = -1;
  // A listed name without a variable in the file is passed over, and of two names for the same
  // axis the later one counts. Unless both axes turn up, the coordinates of the dimensions are
  // used instead.
  for (const std::string& w : Words(Text(f_id, v, "coordinates"))) {
    int c = -1;
    if (nc->inq_varid(f_id, w.c_str(), &c) != NC_NOERR) continue;
    const char a = AxisOf(f_id, c);
    if (a == 'X') xv = c;
    if (a == 'Y') yv = c;
  }
  g.x.resize(n);
  g.y.resize(n);
  // Reads coordinate c over the same block as the data: a dimension shared with the variable takes
  // its start and count, so a coordinate that also varies in time is read at the fixed time. A
  // dimension the variable lacks is read at index 0.
  auto read2d = [&](int c, std::vector<double>& into) -> std::string {
    int cd = 0;
    nc->inq_varndims(f_id, c, &cd);
    std::vector<int> cdims(static_cast<std::size_t>(cd));
    nc->inq_vardimid(f_id, c, cdims.data());
    std::vector<std::size_t> cs(cdims.size(), 0), cc(cdims.size(), 1);
    int matched = 0;
    for (std::size_t k = 0; k < cdims.size(); ++k) {
      for (std::size_t d = 0; d < dims.size(); ++d)
        if (cdims[k] == dims[d]) {
          cs[k] = start[d];
          cc[k] = count[d];
          if (d == di || d == dj) ++matched;
        }
    }
    // Both grid dimensions must be there, or the read would not fill into; the i dimension must be
    // last, or the values would arrive transposed.
    if (matched != 2 || (cdims.size() >= 2 && cdims[cdims.size() - 1] != dims[di]))
      return path + ": coordinate \"" + VarName(f_id, c) + "\" of \"" + var + "\" does not lie on its dimensions";
    if (nc->get_vara_double(f_id, c, cs.data(), cc.data(), into.data()) != NC_NOERR)
      return path + ": coordinate \"" + VarName(f_id, c) + "\" cannot be read";
    return {};
  };
  if (xv >= 0 && yv >= 0) {
    for (auto [c, into] : {std::pair{xv, &g.x}, std::pair{yv, &g.y}})
      if (std::string e = read2d(c, *into); !e.empty()) return e;
  } else {
    // 1-D coordinate variables named as the dimensions.
    std::vector<double> cx(count[di]), cy(count[dj]);
    // cx belongs to the i dimension and cy to the j dimension; which of them is x is settled only
    // after both are read.
    for (auto [d, into] : {std::pair{di, &cx}, std::pair{dj, &cy}}) {
      char name[NC_MAX_NAME + 1] = {};
      nc->inq_dimname(f_id, dims[d], name);
      int c = -1;
      if (nc->inq_varid(f_id, name, &c) != NC_NOERR) {
        for (std::size_t k = 0; k < into->size(); ++k) (*into)[k] = static_cast<double>(k);  // index as coordinate
        continue;
      }
      const std::size_t s0 = 0, c0 = into->size();
      if (nc->get_vara_double(f_id, c, &s0, &c0, into->data()) != NC_NOERR)
        return path + ": coordinate \"" + std::string(name) + "\" cannot be read";
    }
    // The one that says north is Y, whichever dimension it is.
    char xname[NC_MAX_NAME + 1] = {}, yname[NC_MAX_NAME + 1] = {};
    nc->inq_dimname(f_id, dims[di], xname);
    nc->inq_dimname(f_id, dims[dj], yname);
    int cxv = -1, cyv = -1;
    nc->inq_varid(f_id, xname, &cxv);
    nc->inq_varid(f_id, yname, &cyv);
    // One coordinate that names its direction is enough. For a variable over (lon, lat) i runs
    // along lat, so cx holds latitudes: x is then taken from cy[j] and y from cx[i].
    const bool swapped = (cxv >= 0 && AxisOf(f_id, cxv) == 'Y') || (cyv >= 0 && AxisOf(f_id, cyv) == 'X');
    for (long j = 0; j < g.nY; ++j)
      for (long i = 0; i < g.nX; ++i) {
        const auto e = static_cast<std::size_t>(j * g.nX + i);
        g.x[e] = swapped ? cy[static_cast<std::size_t>(j)] : cx[static_cast<std::size_t>(i)];
        g.y[e] = swapped ? cx[static_cast<std::size_t>(i)] : cy[static_cast<std::size_t>(j)];
      }
  }
  return {};
}
