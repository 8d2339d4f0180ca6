#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Node;

// Writes the members of one JSON object; a node's dumpFields() adds its own
// members through it. Numbers are written with at most three decimals, so a
// dump reads the same on every run.
struct DumpWriter {
    void add(std::string_view key, bool value);
    void add(std::string_view key, double value);
    void add(std::string_view key, const char* value) { add(key, std::string_view(value ? value : "")); }
    void add(std::string_view key, const std::string& value) { add(key, std::string_view(value)); }
    void add(std::string_view key, std::string_view value);
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) void add(std::string_view key, T value) {
        if constexpr (std::is_signed_v<T>) {
            addInteger(key, static_cast<long long>(value));
        } else {
            addUnsigned(key, static_cast<unsigned long long>(value));
        }
    }
    // [x, y], and an array of numbers.
    void addPair(std::string_view key, double x, double y) { addNumbers(key, {x, y}); }
    void addNumbers(std::string_view key, std::initializer_list<double> values);
    // A member whose value is JSON text made elsewhere (an object, an array).
    void addRaw(std::string_view key, std::string_view json);

    // The members written so far, without the braces.
    const std::string& members() const { return out_; }

    static std::string quote(std::string_view text);
    static std::string number(double value);

private:
    void addInteger(std::string_view key, long long value);
    void addUnsigned(std::string_view key, unsigned long long value);
    void key(std::string_view key);
    std::string out_;
};

// One node and its subtree as a JSON object:
//   {"type", "name", "tag", "picture", "x", "y", "w", "h", "anchor": [x, y],
//    "scaleX", "scaleY", "rotation", "opacity", "color": [r, g, b], "visible",
//    "z", "world": [x, y] (where the anchor lands in design space),
//    "box": [x, y, w, h] (the content rectangle in design space),
//    "actions" (running actions), ...the node's dumpFields()...,
//    "children": [...] (in draw order)}
std::string dumpNodeTree(Node* node);
// The same object without "children".
std::string dumpNode(Node* node);

}  // namespace engine
