#pragma once

#include <string>

// A picture or file name with one number in it, e.g. numbered("ball%02d.png", 3).
std::string numbered(const char* format, int n);
