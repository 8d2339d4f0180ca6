#pragma once

// Single-precision tangents and arc tangents with the same bits on every CPU. The C
// library's float versions differ between x86-64 and arm64 in the last bit now and then,
// which is enough for a shot to dock elsewhere; its double versions agree, and rounded to
// float they give the correctly rounded result.
namespace rules {

float tanOf(float radians);
float atanOf(float x);
float atan2Of(float y, float x);

}  // namespace rules
