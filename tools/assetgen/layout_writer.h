/*
 * Turns a Layout into JSON text, with helpers that append to one shared JsonOut.
 */
#pragma once

#include <string>

#include "layout.h"

class JsonOut;

class LayoutWriter {
public:
    static std::string write(const Layout& design);

private:
    static void node(JsonOut& out, const LayoutNode& n);
    static void track(JsonOut& out, const LayoutTrack& t);
};
