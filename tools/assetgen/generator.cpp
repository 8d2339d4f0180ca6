/*
 * Turns the asset table into files in three passes: a check that frame names are unique, the
 * packing of framed pictures into atlases, and a writing step for each remaining asset, chosen by
 * the type its look holds. Output goes through the one sink_, whose error is copied into error_ on
 * failure. The first failure ends the run and leaves the files written before it in place.
 */
#include "generator.h"

#include <map>
#include <set>

#include "armature_writer.h"
#include "atlas_packer.h"
#include "layout_writer.h"
#include "mp3_encoder.h"
#include "particle_writer.h"
#include "png_encoder.h"
#include "synth.h"
#include "wav_encoder.h"

namespace {
// Joins several lambdas into one callable, from whose overloads std::visit picks by the type held.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Cuts by length alone, so the caller must know that path ends in from: "ui/egg.plist" loses its
// last 6 characters and becomes "ui/egg.png".
std::string replaceSuffix(const std::string& path, const std::string& from, const std::string& to) {
    return path.substr(0, path.size() - from.size()) + to;
}
}  // namespace

Generator::Generator(const std::filesystem::path& out, std::filesystem::path fonts)
    : Generator(out, std::move(fonts), Encoding{}) {}

Generator::Generator(const std::filesystem::path& out, std::filesystem::path fonts, Encoding encoding)
    : sink_(out, encoding.pngLevel), fonts_(std::move(fonts)), musicKbps_(encoding.musicKbps) {}

// Returns false so that callers can record the reason and give up in a single return.
bool Generator::fail(const std::string& message) {
    error_ = message;
    return false;
}

bool Generator::sinkResult(bool ok) { return ok || fail(sink_.error()); }

bool Generator::run(const std::vector<Asset>& table) {
    if (!uniqueFrames(table) || !writeAtlases(table)) return false;
    for (const Asset& asset : table) {
        // Assets with a frame name are already in an atlas by now.
        if (asset.frame.empty() && !writeFile(asset)) return false;
    }
    return true;
}

// Frame names are global in the game, so a name in two atlases would hide one picture.
bool Generator::uniqueFrames(const std::vector<Asset>& table) {
    std::set<std::string> seen;
    auto add = [&](const std::string& name, const std::string& where) {
        return seen.insert(name).second || fail("frame " + name + " appears twice (again in " + where + ")");
    };
    for (const Asset& asset : table) {
        if (!asset.frame.empty() && !add(asset.frame, asset.path)) return false;
        // Armature pictures bring frame names of their own, which go into the same set.
        if (auto* armature = std::get_if<Armature>(&asset.look)) {
            for (const ArmaturePicture& p : armature->pictures) {
                if (!add(p.frame, asset.path)) return false;
            }
        }
    }
    return true;
}

bool Generator::writeAtlases(const std::vector<Asset>& table) {
    // The map sorts by path, so order keeps the atlases in the sequence in which the table first
    // names them.
    std::vector<std::string> order;
    std::map<std::string, std::vector<AtlasFrame>> atlases;
    for (const Asset& asset : table) {
        if (asset.frame.empty()) continue;
        const Picture* picture = std::get_if<Picture>(&asset.look);
        if (!picture || !endsWith(asset.path, ".plist"))
            return fail(asset.frame + ": a frame must be a picture in a .plist");
        if (!atlases.count(asset.path)) order.push_back(asset.path);
        atlases[asset.path].push_back({asset.frame, *picture});
    }
    for (const std::string& plist : order) {
        AtlasPacker packer;
        // Each plist stands in order once, so its frames can be moved out.
        if (!packer.pack(std::move(atlases[plist]))) return fail(plist + ": " + packer.error());
        std::string png = replaceSuffix(plist, ".plist", ".png");
        // The plist gets the texture's name without a folder, as the PNG is written beside it.
        std::string textureName = std::filesystem::path(png).filename().string();
        if (!sinkResult(sink_.write(png, packer.png()) && sink_.write(plist, packer.plist(textureName))))
            return false;
    }
    return true;
}

namespace {
constexpr int kEffectKbps = 64;
}  // namespace

// The extension picks the format: a .wav takes the plain render even when design.stereo is set,
// and any other path gets MP3 data.
bool Generator::writeSound(const std::string& path, const Sound& design) {
    if (endsWith(path, ".wav"))
        return sinkResult(sink_.write(path, WavEncoder::encode(Synth::render(design), Synth::kRate)));
    std::string mp3;
    // The music in stereo at a rate that keeps its highs; effects are short and mono.
    const bool ok = design.stereo ? [&] {
        // musicKbps_ counts in this stereo branch only; the other passes an empty right channel,
        // which the encoder takes as mono.
        Synth::Channels channels = Synth::renderStereo(design);
        return Mp3Encoder::encode(channels.left, channels.right, Synth::kRate, musicKbps_, mp3);
    }()
                                  : Mp3Encoder::encode(Synth::render(design), {}, Synth::kRate, kEffectKbps, mp3);
    if (!ok) return fail(path + ": mp3 encoding failed");
    return sinkResult(sink_.write(path, mp3));
}

// Each type the look can hold needs a handler here, or the visit does not compile.
bool Generator::writeFile(const Asset& asset) {
    const std::string& path = asset.path;
    return std::visit(
        Overloaded{
            [&](const Picture& p) { return sinkResult(sink_.write(path, PngEncoder::render(p))); },
            [&](const Layout& l) { return sinkResult(sink_.write(path, LayoutWriter::write(l))); },
            [&](const Particles& p) { return sinkResult(sink_.write(path, ParticleWriter::write(p))); },
            [&](const Sound& s) { return writeSound(path, s); },
            [&](const FontCopy& f) { return sinkResult(sink_.copy(fonts_ / f.source, path)); },
            [&](const Armature& a) {
                std::string message;
                return ArmatureWriter::write(a, path, sink_, message) || fail(message);
            },
        },
        asset.look);
}
