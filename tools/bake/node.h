#pragma once

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bake {

/// A fault in the art. Its message starts with the file and the line.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Attributes {
public:
    using Entry = std::pair<std::string, std::string>;

    Attributes() = default;
    Attributes(std::initializer_list<Entry> entries) : entries_(entries) {}

    const std::string* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::string get(std::string_view name, std::string_view otherwise = {}) const;
    double number(std::string_view name, double otherwise = 0) const;

    void set(std::string_view name, std::string value);
    /// Removes an attribute and returns its value, or nothing if it was not there.
    std::string take(std::string_view name);

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

/// An SVG element, or with an empty tag a run of text.
struct Node {
    std::string tag;
    Attributes attributes;
    std::vector<Node> children;
    std::string text;
    const std::string* file = nullptr;
    int line = 0;

    /// A new element that answers to this one's place in the source.
    Node derive(std::string newTag, Attributes newAttributes = {}) const;
    [[noreturn]] void fail(const std::string& why) const;
    /// Runs `work`, and lays any std::invalid_argument from it at this element's door.
    template <typename Work>
    auto blame(Work work) const {
        try {
            return work();
        } catch (const std::invalid_argument& error) {
            fail(error.what());
        }
    }
};

// The small parsers below throw std::invalid_argument.

std::vector<std::string> split(std::string_view text, std::string_view separators = " \t\n");
std::string trim(std::string_view text);
/// Whether a word is in a list that starts, ends and is parted with single spaces.
bool listed(std::string_view list, std::string_view word);
double toNumber(std::string_view text);
std::vector<double> toNumbers(std::string_view text, std::size_t atLeast = 0);
/// With as few digits as a picture needs.
std::string toText(double number);
/// The ids in all the `url(#id)` of an attribute's value.
std::vector<std::string> references(std::string_view value);

unsigned toColour(std::string_view hex);
/// The colour a share of the way between two, as "#rrggbb".
std::string mixColours(std::string_view from, std::string_view to, double share);

}  // namespace bake
