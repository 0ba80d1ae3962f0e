// Run-time core shared by every module: real types, checked conversions,
// run-time failures and the orderly end of the program.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

using Real = double;   // holds the 6-byte real of the settings and task files
using Single = float;  // 32-bit IEEE single
using Extended = long double;

using Byte = std::uint8_t;
using Word = std::uint16_t;
using Integer = std::int16_t;
using ShortInt = std::int8_t;
using LongInt = std::int32_t;

// Run-time failure codes.
enum RunErrorCode : int {
  kErrFileNotFound = 2,
  kErrPathNotFound = 3,
  kErrAccessDenied = 5,
  kErrTooLarge = 8,  // DOS: not enough memory; here a file larger than its format can hold
  kErrInvalidNumber = 106,
  kErrRange = 201,
  kErrStack = 202,
  kErrHeap = 203,
  kErrInvalidPointer = 204,
  kErrFloatOverflow = 205,
  kErrOverflow = 215,
};

// A fatal run-time failure; caught only by GeneralFailure.
struct RunError {
  int code;
};

// Thrown to end the program with an exit code (Stop, the graphics-open
// failure path, a used-up script); caught only in main.
struct ProgramExit {
  int code;
};

// Largest magnitude of the 6-byte real.
inline constexpr double kRealMax = 1.7014118346046923e38;
// Smallest normal magnitude; anything smaller is stored as zero.
inline constexpr double kRealMin = 2.9387358770557188e-39;

// Stores x into a 6-byte real: overflow is failure 205, underflow gives 0.
double ChkReal(double x);
// True when x fits the 6-byte real range (NaN never fits).
inline bool RealFits(double x) { return !std::isnan(x) && std::fabs(x) <= kRealMax; }

// Range-checked stores into the integer types (failure 201).
Integer ToInt(long long v);
Byte ToByte(long long v);
// A value stored into a single: beyond its range is failure 205.
Single ToSingle(Extended x);
// The same for a double, inline: the readers store every number they read.
inline Single ToSingle(double x) {
  if (!(x <= FLT_MAX && x >= -FLT_MAX)) throw RunError{kErrFloatOverflow};
  return static_cast<Single>(x);
}

// Round to nearest, halves to even, then range-checked (failure 201 when the
// result does not fit the 32-bit range; callers narrow with ToInt/ToByte).
long long Round(double x);
