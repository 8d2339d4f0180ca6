/*
 * Packs the pictures of an armature into one atlas, then writes the atlas image, its plist and a
 * JSON description of bones and animations. The JSON is built as one string by nested calls on a
 * JsonOut, and a FileSink does the writing. Failures come back as false with a message.
 */
#include "armature_writer.h"

#include <filesystem>

#include "atlas_packer.h"
#include "file_sink.h"
#include "json_out.h"

bool ArmatureWriter::write(const Armature& design, const std::string& exportJsonPath, FileSink& sink,
                           std::string& error) {
    std::vector<AtlasFrame> frames;
    for (const ArmaturePicture& p : design.pictures) frames.push_back({p.frame, p.picture});
    AtlasPacker packer;
    // Packing comes before any write, so pictures that do not fit leave no files behind from this
    // call.
    if (!packer.pack(std::move(frames))) {
        error = exportJsonPath + ": " + packer.error();
        return false;
    }
    std::string folder = std::filesystem::path(exportJsonPath).parent_path().string() + "/";
    // The chain stops at the first failed write, so the sink's error below belongs to that file.
    // The JSON goes last, after the atlas it names.
    if (sink.write(folder + design.name + "0.png", packer.png()) &&
        sink.write(folder + design.name + "0.plist", packer.plist(design.name + "0.png")) &&
        sink.write(exportJsonPath, exportJson(design))) {
        return true;
    }
    error = sink.error();
    return false;
}

// Adds its fields to whatever object is open, which lets bones and animation keys share it.
void ArmatureWriter::pose(JsonOut& out, const BonePose& p) {
    out.field("position", p.position).field("rotation", p.rotation).field("scale", p.scale);
    out.field("opacity", p.opacity);
}

std::string ArmatureWriter::exportJson(const Armature& design) {
    JsonOut out;
    out.beginObject()
        .field("format", "armature")
        .field("name", design.name)
        .field("atlas", design.name + "0.plist");
    out.beginArray("bones");
    for (const Bone& b : design.bones) {
        out.beginObject().field("name", b.name).field("parent", b.parent);
        // The field is left out rather than written empty, so a reader must treat a missing image
        // as drawing nothing.
        if (!b.image.empty()) out.field("image", b.image);
        pose(out, b.pose);
        out.field("z", b.z).field("anchor", b.anchor).endObject();
    }
    out.endArray().beginArray("animations");
    for (const ArmatureAnimation& a : design.animations) {
        out.beginObject().field("name", a.name).field("frames", a.frames).field("loop", a.loop);
        out.beginArray("tracks");
        for (const BoneTrack& t : a.tracks) {
            out.beginObject().field("bone", t.bone).beginArray("keys");
            for (const BoneKey& k : t.keys) {
                out.beginObject().field("frame", k.frame);
                pose(out, k.offset);
                if (!k.image.empty()) out.field("image", k.image);
                out.endObject();
            }
            out.endArray().endObject();
        }
        out.endArray().endObject();
    }
    out.endArray().endObject();
    return out.str();
}
