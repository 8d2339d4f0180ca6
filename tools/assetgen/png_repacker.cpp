/*
 * Splits a PNG into chunks, joins and inflates its image data, undoes the row filters and deflates
 * the plain rows again at the requested level. The helpers report trouble as an empty optional, a
 * zero or false, and repack then hands back its input. Chunk checksums are not compared on
 * reading, only computed afresh on writing.
 */
#include "png_repacker.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {
constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr size_t kSignatureSize = 8;

struct Chunk {
    std::string type;
    std::string data;
};

uint32_t bigEndian(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 |
           uint32_t(uint8_t(s[at + 2])) << 8 | uint32_t(uint8_t(s[at + 3]));
}

void putBigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char(v >> shift & 0xFF));
}

std::optional<std::vector<Chunk>> chunksOf(const std::string& png) {
    if (png.compare(0, kSignatureSize, kSignature, kSignatureSize) != 0) return std::nullopt;
    std::vector<Chunk> chunks;
    // Each chunk has 12 bytes besides its data: 4 of length, 4 of type and 4 of checksum. A tail
    // shorter than that is dropped.
    for (size_t at = kSignatureSize; at + 12 <= png.size();) {
        const uint32_t length = bigEndian(png, at);
        // The loop condition keeps this subtraction from wrapping. With 100 bytes and at 33, a
        // length up to 55 fits.
        if (length > png.size() - at - 12) return std::nullopt;
        chunks.push_back({png.substr(at + 4, 4), png.substr(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

// Bytes a pixel for the 8-bit colour types; 0 for what this does not handle.
size_t pixelBytes(const std::string& header) {
    if (header.size() != 13 || header[8] != 8 || header[12] != 0) return 0;
    // Indexed by colour type: grey 1, RGB 3, palette 1, grey with alpha 2, RGBA 4. Types 1 and 5
    // do not exist, so they give 0.
    constexpr std::array<size_t, 7> kBytes = {1, 0, 3, 1, 2, 0, 4};
    const auto colourType = size_t(uint8_t(header[9]));
    return colourType < kBytes.size() ? kBytes[colourType] : 0;
}

std::optional<std::string> inflated(const std::string& data, size_t size) {
    std::string out(size, '\0');
    uLongf length = size;
    // The size must match exactly: uncompress fails when the data needs more room, and the length
    // check catches data that ends early.
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data.data()),
                   data.size()) != Z_OK ||
        length != size)
        return std::nullopt;
    return out;
}

std::string deflated(const std::string& data, int level) {
    uLongf length = compressBound(data.size());
    std::string out(length, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data.data()),
              data.size(), level);
    out.resize(length);
    return out;
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. For 10, 20,
// 12 the estimate is 18, so b wins. Ties must go to a, then b, as PNG prescribes.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes each row's filter in place, leaving its filter byte at 0.
bool unfilter(std::string& rows, size_t stride, size_t bpp) {
    auto at = [&](size_t i) { return int(uint8_t(rows[i])); };
    for (size_t row = 0; row < rows.size(); row += stride) {
        const int type = at(row);
        if (type > 4) return false;
        // Runs forwards because a, b and c must already be restored bytes. The first bpp bytes
        // after the filter byte have no left neighbour, and the top row has none above; both count
        // as 0.
        for (size_t i = row + 1; i < row + stride; ++i) {
            const int a = i - row > bpp ? at(i - bpp) : 0, b = row > 0 ? at(i - stride) : 0,
                      c = row > 0 && i - row > bpp ? at(i - stride - bpp) : 0;
            const int predicted = type == 0   ? 0
                                  : type == 1 ? a
                                  : type == 2 ? b
                                  : type == 3 ? (a + b) / 2
                                              : paeth(a, b, c);
            // The cast keeps the low 8 bits, the modulo 256 sum PNG filters rely on: 250 + 10
            // gives 4.
            rows[i] = char(at(i) + predicted);
        }
        rows[row] = 0;
    }
    return true;
}

void putChunk(std::string& out, const std::string& type, const std::string& data) {
    putBigEndian(out, uint32_t(data.size()));
    const std::string body = type + data;
    out += body;
    putBigEndian(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

std::optional<std::string> unfilteredRows(const std::vector<Chunk>& chunks) {
    if (chunks.empty() || chunks[0].type != "IHDR") return std::nullopt;
    const size_t bpp = pixelBytes(chunks[0].data);
    if (bpp == 0) return std::nullopt;
    const size_t width = bigEndian(chunks[0].data, 0), height = bigEndian(chunks[0].data, 4);
    std::string data;
    // The IDAT chunks are pieces of one zlib stream, so they are joined before inflating.
    for (const Chunk& c : chunks)
        if (c.type == "IDAT") data += c.data;
    // One filter byte leads each row: 100 RGBA pixels take 401 bytes.
    const size_t stride = width * bpp + 1;
    std::optional<std::string> rows = inflated(data, stride * height);
    if (!rows || !unfilter(*rows, stride, bpp)) return std::nullopt;
    return rows;
}
}  // namespace

std::string PngRepacker::repack(const std::string& png, int level) {
    const std::optional<std::vector<Chunk>> chunks = chunksOf(png);
    if (!chunks) return png;
    const std::optional<std::string> rows = unfilteredRows(*chunks);
    if (!rows) return png;
    std::string out(kSignature, kSignatureSize);
    bool imageWritten = false;
    for (const Chunk& c : *chunks) {
        if (c.type != "IDAT") {
            putChunk(out, c.type, c.data);
        } else if (!imageWritten) {
            // All the image data goes where the first IDAT stood; later ones are skipped, and the
            // other chunks keep their order.
            putChunk(out, "IDAT", deflated(*rows, level));
            imageWritten = true;
        }
    }
    return out.size() < png.size() ? out : png;
}
