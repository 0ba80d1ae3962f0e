#include "core/numtext.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

std::string PadLeft(std::string s, int width) {
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

// Adds one unit in the last place of a digit string; true when it carried
// out of the first digit ("999" became "000").
bool Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return false;
    }
  }
  return true;
}

}  // namespace

std::string StrReal(Real x, int width, int decimals) {
  bool neg = x < 0;
  double a = neg ? -x : x;
  std::string out;
  if (decimals < 0) {
    int d = std::clamp(width - 8, 2, 18);
    // All digits of the exact value far past the cut, then round there.
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.40e", a);
    std::string digits;
    digits += buf[0];
    const char* p = buf + 2;
    while (*p != 'e') digits += *p++;
    int exp = std::atoi(p + 1);
    std::string kept = digits.substr(0, d);
    if (digits[d] >= '5') {
      if (Increment(kept)) {
        kept.insert(kept.begin(), '1');
        kept.pop_back();
        ++exp;
      }
    }
    if (a == 0) exp = 0;
    out += neg ? '-' : ' ';
    out += kept[0];
    out += '.';
    out.append(kept, 1, std::string::npos);
    out += 'E';
    out += exp < 0 ? '-' : '+';
    char e[16];
    std::snprintf(e, sizeof e, "%04d", exp < 0 ? -exp : exp);
    out += e;
  } else {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals + 30, a);
    std::string s = buf;
    std::size_t point = s.find('.');
    std::string digits = s.substr(0, point) + s.substr(point + 1, decimals);
    char next = s[point + 1 + decimals];
    if (next >= '5' && Increment(digits)) digits.insert(digits.begin(), '1');
    std::size_t int_len = digits.size() - decimals;
    if (neg) out += '-';
    out.append(digits, 0, int_len);
    if (decimals > 0) {
      out += '.';
      out.append(digits, int_len, std::string::npos);
    }
  }
  return PadLeft(out, width);
}

std::string StrInt(long long v, int width) { return PadLeft(std::to_string(v), width); }

namespace {
// The full syntax check, for the texts the fast path leaves.
NumberText ValRealSlow(std::string_view s, Real& v) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  std::string clean;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean += s[i++];
  bool any = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') clean += s[i++], any = true;
  if (i < s.size() && s[i] == '.') {
    clean += s[i++];
    any = true;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') clean += s[i++];
  }
  if (!any) return NumberText::kMalformed;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::string e = "e";
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) e += s[i++];
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') e += s[i++], digits = true;
    if (!digits) return NumberText::kMalformed;
    clean += e;
  }
  if (i != s.size()) return NumberText::kMalformed;
  if (clean == "." || clean == "+." || clean == "-.") clean.insert(clean.size() - 1, 1, '0');
  errno = 0;
  double r = std::strtod(clean.c_str(), nullptr);
  if (!RealFits(r)) return NumberText::kOutOfRange;
  v = std::fabs(r) < kRealMin ? 0.0 : r;
  return NumberText::kNumber;
}

// A decimal of at most 15 digits times a power of ten within 22: both
// factors are exact doubles, so one multiplication or division rounds the
// value correctly, as strtod does. False for anything else.
bool ShortDecimal(std::string_view s, double& r) {
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* p = s.data();
  const char* const end = p + s.size();
  auto is_digit = [](char c) { return static_cast<unsigned>(c - '0') < 10u; };
  std::uint64_t m = 0;  // wraps past 19 digits: such texts are refused below
  const char* const first = p;
  while (p < end && is_digit(*p)) m = m * 10 + static_cast<unsigned>(*p++ - '0');
  long digits = p - first, exp10 = 0;
  if (p < end && *p == '.') {
    const char* const fraction = ++p;
    while (p < end && is_digit(*p)) m = m * 10 + static_cast<unsigned>(*p++ - '0');
    digits += p - fraction;
    exp10 = fraction - p;
  }
  if (digits == 0 || digits > 15) return false;
  if (p < end && (*p == 'e' || *p == 'E')) {
    const bool neg = ++p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-')) ++p;
    const char* const e_first = p;
    long e = 0;
    while (p < end && is_digit(*p) && p - e_first < 5) e = e * 10 + (*p++ - '0');
    if (p == e_first) return false;
    exp10 += neg ? -e : e;
  }
  if (p != end || exp10 < -22 || exp10 > 22) return false;
  r = exp10 < 0 ? static_cast<double>(m) / kPow10[-exp10] : static_cast<double>(m) * kPow10[exp10];
  return true;
}

}  // namespace

bool ValReal(std::string_view s, Real& v) { return RealText(s, v) == NumberText::kNumber; }

NumberText RealText(std::string_view s, Real& v) {
  // Fast path: a plain decimal number, converted exactly by ShortDecimal or
  // by from_chars (correctly rounded like strtod); everything else goes
  // through the full check.
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  if (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    double r = 0;
    const bool quick = ShortDecimal(s.substr(i), r);
    auto res = quick ? std::from_chars_result{s.data() + s.size(), std::errc()}
                     : std::from_chars(s.data() + i, s.data() + s.size(), r);
    if (res.ec == std::errc() && res.ptr == s.data() + s.size()) {
      if (neg) r = -r;
      if (!RealFits(r)) return NumberText::kOutOfRange;
      v = std::fabs(r) < kRealMin ? 0.0 : r;
      return NumberText::kNumber;
    }
  }
  return ValRealSlow(s, v);
}

bool ValInt(std::string_view s, long& v) { return IntText(s, v) == NumberText::kNumber; }

NumberText IntText(std::string_view s, long& v) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  long long r = 0;
  bool digits = false, beyond = false;  // beyond: too many digits, read on to the end
  if (i < s.size() && s[i] == '$') {
    ++i;
    while (i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i]))) {
      int d = std::isdigit(static_cast<unsigned char>(s[i])) ? s[i] - '0' : (std::toupper(s[i]) - 'A' + 10);
      if (!beyond) r = r * 16 + d;
      digits = true;
      ++i;
      beyond = beyond || r > 0xFFFFFFFFLL;
    }
  } else {
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      if (!beyond) r = r * 10 + (s[i] - '0');
      digits = true;
      ++i;
      beyond = beyond || r > 2147483648LL;
    }
  }
  if (!digits || i != s.size()) return NumberText::kMalformed;
  if (neg) r = -r;
  if (beyond || r < -2147483648LL || r > 2147483647LL) return NumberText::kOutOfRange;
  v = static_cast<long>(r);
  return NumberText::kNumber;
}

namespace numtext {

namespace {

// The shortest text of the value that reads back the same; null for what
// is no number.
template <typename T>
void Shortest(std::string& s, T v) {
  if (!std::isfinite(v)) {
    s += "null";
    return;
  }
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  s.append(buf, r.ptr);
}

}  // namespace

// Pixel coordinates: at most two decimals, trailing zeros dropped.
void PutFixed(std::string& s, double v) {
  long long n = std::llround(v * 100.0);
  if (n < 0) {
    s += '-';
    n = -n;
  }
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, n / 100);
  s.append(buf, r.ptr);
  const int frac = static_cast<int>(n % 100);
  if (frac != 0) {
    s += '.';
    s += static_cast<char>('0' + frac / 10);
    if (frac % 10 != 0) s += static_cast<char>('0' + frac % 10);
  }
}

// Level values.
void PutReal(std::string& s, double v) { Shortest(s, v); }

// Coordinates: the nodes are single-precision values, and so are the
// points: the shortest text of the single.
void PutCoord(std::string& s, double v) { Shortest(s, static_cast<float>(v)); }

void PutInt(std::string& s, long long v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  s.append(buf, r.ptr);
}

}  // namespace numtext
