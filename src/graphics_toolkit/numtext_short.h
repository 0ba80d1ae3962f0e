// Short number texts: scientific notation cut to a two-digit exponent.
#pragma once

#include <string>

#include "core/rt.h"

// Finds out the exponent class of the number formatter into gs.Cprc:
// 0 two-digit, 1 four-digit, 2 six-digit exponents.
void SetCprc();
// Shortens a number text formatted in a field of nn characters by two
// characters, leaving "E", the sign and two exponent digits.
void DelZero(std::string& st, Byte nn);
