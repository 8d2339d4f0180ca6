#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deeper than any file of ours nests. Text from outside that nests further is
// refused while it is read, so nothing that walks a document recurses without end.
inline constexpr unsigned kMostJsonDepth = 200;

// Reads text into doc without recursion. Nothing when it reads, else why not
// and at which byte; doc is then left as it was.
std::optional<std::string> parseJson(rapidjson::Document& doc, std::string_view text);

}  // namespace engine
