#pragma once

// The base-2 logarithm, within a few units in the last place of the exact value and exact at powers of two, with
// std::log2's results at 0 (minus infinity), infinity and below 0 or NaN (NaN). Our own so that the programs that
// start once per request, whose strength figures need no more, do not load the maths library for it.
double Log2(double x);
