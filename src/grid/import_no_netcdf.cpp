// A build without the netCDF library: NetCDF files are refused.
#include "grid/import.h"

std::string ReadNetCdf(const std::string& path, const std::string&, const std::vector<std::string>&,
                       ImportedGridType& g) {
  g = ImportedGridType{};
  return path + ": this zerk was built without NetCDF (libnetcdf-dev)";
}
