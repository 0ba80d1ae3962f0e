// The records of a large grid or function file read on several threads:
// lines of numbers, each line one record whose first `fields` numbers are
// taken. Only where the rest of the file is exactly that (n lines, each
// with the numbers wanted, nothing after the last) does it read anything;
// else the caller reads the file the usual way, which finds and names what
// is wrong.
#pragma once

#include <functional>
#include <string_view>

#include "core/rt.h"

// Calls store(k, v) for records k = 0..n-1 (v: fields values, read by
// ValReal and held as singles), from several threads at once, each k
// once. False, having stored nothing that counts, where the text is not n
// plain records.
bool ReadRecordsInParallel(std::string_view text, long n, int fields,
                           const std::function<void(long k, const Single* v)>& store);
