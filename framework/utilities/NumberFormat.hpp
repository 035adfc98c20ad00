#pragma once

#include <string>

// `value` with exactly `decimals` digits after the point ("F0", "F1", "F<n>"), rounded on the
// value's exact binary expansion with halves away from zero: 2.5 gives "3", 0.125 at two
// decimals "0.13", and 1.005f (a hair below 1.005) "1.00". A result that rounds to zero has no
// minus sign. Decimals are clamped to [0, 100]; NaN and infinities read "NaN", "Infinity" and
// "-Infinity".
std::string FormatFixed(double value, int decimals);

// The shortest decimal that reads back as the same float, never in exponent form: 10 gives
// "10", 0.05f "0.05", 12.5f "12.5". Zero reads "0"; NaN and infinities as for FormatFixed.
std::string FormatShortest(float value);
