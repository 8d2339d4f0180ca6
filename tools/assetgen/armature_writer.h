/*
 * Declares the writer that turns a finished armature design into files, using static calls that
 * keep no state between designs.
 */
#pragma once

#include <string>

#include "armature.h"

class FileSink;
class JsonOut;

// Writes NAME.ExportJson beside its atlas NAME0.plist and NAME0.png.
class ArmatureWriter {
public:
    // On false, error holds the reason, from either the packing or the failed write.
    static bool write(const Armature& design, const std::string& exportJsonPath, FileSink& sink,
                      std::string& error);

private:
    static std::string exportJson(const Armature& design);
    static void pose(JsonOut& out, const BonePose& p);
};
