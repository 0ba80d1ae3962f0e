#include "grid/fast_records.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "core/numtext.h"

namespace {

bool LineEnd(char c) { return c == '\r' || c == '\n'; }

// From a line's start to past its end (CR LF, a lone CR, a lone LF), as
// the text file's SkipLine goes.
std::size_t NextLine(std::string_view t, std::size_t at) {
  while (at < t.size() && !LineEnd(t[at])) ++at;
  if (at < t.size()) at += (t[at] == '\r' && at + 1 < t.size() && t[at + 1] == '\n') ? 2 : 1;
  return at;
}

// The records of the lines from `from` to `to`, numbered from first; false
// at a line that is no plain record.
bool ParseLines(std::string_view t, std::size_t from, std::size_t to, long first, int fields,
                const std::function<void(long, const Single*)>& store) {
  Single v[4];
  long k = first;
  std::size_t at = from;
  while (at < to) {
    const std::size_t end = NextLine(t, at);
    std::size_t p = at;
    for (int f = 0; f < fields; ++f) {
      while (p < end && static_cast<unsigned char>(t[p]) <= 32 && !LineEnd(t[p])) ++p;
      const std::size_t s = p;
      while (p<end&& static_cast<unsigned char>(t[p])> 32) ++p;
      if (p == s || p - s >= 64) return false;
      Real r = 0;
      if (!ValReal(t.substr(s, p - s), r)) return false;
      v[f] = static_cast<Single>(r);
    }
    store(k++, v);
    at = end;
  }
  return true;
}

}  // namespace

bool ReadRecordsInParallel(std::string_view t, long n, int fields,
                           const std::function<void(long k, const Single* v)>& store) {
  if (fields < 1 || fields > 4 || n < 1 || t.empty()) return false;
  // The end of the file's data is its end: no code 26, a line end last.
  if (std::memchr(t.data(), 26, t.size()) != nullptr || !LineEnd(t.back())) return false;
  const unsigned hw = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  // Pieces that start at line starts: after an LF, or the start.
  std::vector<std::size_t> cut{0};
  for (unsigned p = 1; p < hw; ++p) {
    std::size_t at = t.size() * p / hw;
    while (at < t.size() && t[at - 1] != '\n') ++at;
    if (at > cut.back() && at < t.size()) cut.push_back(at);
  }
  cut.push_back(t.size());
  const std::size_t pieces = cut.size() - 1;
  // Lines per piece first, to number the records.
  std::vector<long> lines(pieces, 0);
  auto count = [&](std::size_t p) {
    for (std::size_t at = cut[p]; at < cut[p + 1]; at = NextLine(t, at)) ++lines[p];
  };
  std::vector<std::thread> th;
  for (std::size_t p = 1; p < pieces; ++p) th.emplace_back(count, p);
  count(0);
  for (std::thread& x : th) x.join();
  th.clear();
  std::vector<long> first(pieces, 0);
  for (std::size_t p = 1; p < pieces; ++p) first[p] = first[p - 1] + lines[p - 1];
  if (first[pieces - 1] + lines[pieces - 1] != n) return false;
  std::atomic<bool> ok{true};
  auto parse = [&](std::size_t p) {
    if (!ParseLines(t, cut[p], cut[p + 1], first[p], fields, store)) ok = false;
  };
  for (std::size_t p = 1; p < pieces; ++p) th.emplace_back(parse, p);
  parse(0);
  for (std::thread& x : th) x.join();
  return ok;
}
