// zerk serve in a build without Boost: says so.
#include <cstdio>

#include "front/serve.h"

namespace front {

int Serve(const ServeOptions&) {
  std::fputs("zerk serve: this build has no web server (Boost was not found when it was built)\n", stderr);
  return 2;
}

}  // namespace front
