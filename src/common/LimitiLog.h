#pragma once
// Bounds of one run's error log: a fault that repeats (a hostile line, a damaged file read in a loop) must
// not fill the disk. Past either bound one line says so and the rest of that kind is dropped.

constexpr int kMaxRigheProcedura = 1000;         // lines of one procedure
constexpr long long kMaxByteLog = 4 * 1024 * 1024;  // bytes of the file
