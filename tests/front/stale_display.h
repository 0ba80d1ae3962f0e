// A display name that no X server answers to, for the tests of what the
// program does when the window cannot be had.
#pragma once

#include <unistd.h>

#include <string>

// The first display number from 99 on that has neither a socket nor a lock.
inline std::string StaleDisplay() {
  for (int n = 99;; ++n)
    if (::access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) != 0 &&
        ::access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) != 0)
      return ":" + std::to_string(n);
}
