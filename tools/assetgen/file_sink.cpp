/*
 * Puts files below a root folder, either from bytes in memory or copied from disk. Both ways make
 * the parent folders first, and a failure returns false with its reason kept in error_, which a
 * later success does not clear.
 */
#include "file_sink.h"

#include <fstream>
#include <system_error>

#include "png_repacker.h"

FileSink::FileSink(std::filesystem::path root, int pngLevel) : root_(std::move(root)), pngLevel_(pngLevel) {}

bool FileSink::prepare(const std::filesystem::path& target) {
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    // Judged by ec, since create_directories also returns false when the folder is already there.
    if (ec) {
        error_ = "cannot create " + target.parent_path().string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool FileSink::write(const std::string& relative, const std::string& bytes) {
    std::filesystem::path target = root_ / relative;
    if (!prepare(target)) return false;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    const std::string& packed = pngLevel_ == kCairoPng ? bytes : PngRepacker::repack(bytes, pngLevel_);
    out.write(packed.data(), static_cast<std::streamsize>(packed.size()));
    // Closing flushes the last buffered bytes, so a full disk shows in the check below, as does a
    // file that did not open.
    out.close();
    if (!out) {
        error_ = "cannot write " + target.string();
        return false;
    }
    return true;
}

bool FileSink::copy(const std::filesystem::path& source, const std::string& relative) {
    std::filesystem::path target = root_ / relative;
    if (!prepare(target)) return false;
    std::error_code ec;
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        error_ = "cannot copy " + source.string() + " to " + target.string() + ": " + ec.message();
        return false;
    }
    return true;
}
