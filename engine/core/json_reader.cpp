/*
 * Parses JSON text into a document through a handler that counts open objects and arrays. The
 * document's Populate runs the reader, the reader sends its events to the handler, and the handler
 * passes them on to the same document. A handler call that returns false ends the parse, and the
 * error text is put together afterwards.
 */
#include "engine/core/json_reader.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace engine {
namespace {

using rapidjson::SizeType;

// Hands every event on to the document, refusing to open one level too many.
class DepthLimit {
public:
    explicit DepthLimit(rapidjson::Document& doc) : doc_(doc) {}

    bool tooDeep() const { return tooDeep_; }

    bool Null() { return doc_.Null(); }
    bool Bool(bool b) { return doc_.Bool(b); }
    bool Int(int i) { return doc_.Int(i); }
    bool Uint(unsigned i) { return doc_.Uint(i); }
    bool Int64(int64_t i) { return doc_.Int64(i); }
    bool Uint64(uint64_t i) { return doc_.Uint64(i); }
    bool Double(double d) { return doc_.Double(d); }
    bool RawNumber(const char* s, SizeType n, bool copy) { return doc_.RawNumber(s, n, copy); }
    bool String(const char* s, SizeType n, bool copy) { return doc_.String(s, n, copy); }
    bool Key(const char* s, SizeType n, bool copy) { return doc_.Key(s, n, copy); }
    bool StartObject() { return enter() && doc_.StartObject(); }
    bool EndObject(SizeType members) { return leave() && doc_.EndObject(members); }
    bool StartArray() { return enter() && doc_.StartArray(); }
    bool EndArray(SizeType elements) { return leave() && doc_.EndArray(elements); }

private:
    bool enter() {
        // With the limit at 200, the 200th open level passes and the 201st returns false, so the
        // document never gets that start event and the reader stops.
        tooDeep_ = ++depth_ > kMostJsonDepth;
        return !tooDeep_;
    }
    bool leave() {
        --depth_;
        return true;
    }

    rapidjson::Document& doc_;
    unsigned depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

std::optional<std::string> parseJson(rapidjson::Document& doc, std::string_view text) {
    DepthLimit limit(doc);
    rapidjson::ParseResult result;
    // The parameter goes unused because the handler already holds the document. The result lives
    // outside the lambda so that the code and offset can be read after Populate.
    auto read = [&](rapidjson::Document&) {
        rapidjson::MemoryStream bytes(text.data(), text.size());
        // The memory stream is bounded by the size, so the text needs no terminating zero; the
        // encoded stream skips a leading UTF-8 byte order mark.
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> in(bytes);
        rapidjson::Reader reader;
        result = reader.Parse<rapidjson::kParseIterativeFlag>(in, limit);
        return !result.IsError();
    };
    // Populate takes the parsed value over only when the lambda returns true, which is what leaves
    // doc untouched on failure.
    doc.Populate(read);
    if (!result.IsError()) return std::nullopt;
    // The depth flag is asked first, since the reader's own code would only say that the handler
    // ended the parse.
    std::string why = limit.tooDeep() ? "nested deeper than " + std::to_string(kMostJsonDepth) + " levels"
                                      : rapidjson::GetParseError_En(result.Code());
    return why + " at byte " + std::to_string(result.Offset());
}

}  // namespace engine
