// The page's files (web/), built into the program.
#pragma once

#include <string_view>

namespace front {

struct WebAsset {
  std::string_view path;  // "/index.html"
  std::string_view type;  // its Content-Type
  std::string_view bytes;
};

// The file served at path, or null.
const WebAsset* FindWebAsset(std::string_view path);

}  // namespace front
