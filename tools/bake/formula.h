#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

/// A level's solutions and other lists of numbers, by name.
using LevelData = std::map<std::string, std::vector<int>, std::less<>>;

/// What the formulas of an element can see: its variables, those of the elements around it, and the level's
/// data.
struct Scope {
    const LevelData& data;
    const Scope* outer = nullptr;
    std::map<std::string, std::string, std::less<>> variables;

    Scope inner() const { return {data, this, {}}; }
    const std::string* find(std::string_view name) const;
};

/// Works out one formula; docs/art.md has the language. Throws std::invalid_argument.
std::string evaluate(std::string_view formula, const Scope& scope);

/// Replaces each `{formula}` of a text by its value.
std::string fillIn(std::string_view text, const Scope& scope);

}  // namespace bake
