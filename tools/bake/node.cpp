/*
 * Gives parsed elements their attribute lookup and their error reports, and supplies the small
 * text parsers and formatters for attribute values. Attributes is a plain list searched from the
 * front. Lists of numbers go through split, trim and toNumber, and colours through toColour. Bad
 * text surfaces as std::invalid_argument; when the work runs inside Node::blame, fail turns that
 * into a SourceError with the element's place.
 */
#include "tools/bake/node.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace bake {

// The pointer leads into entries_, so a later set of a new name, or a take, can leave it dangling.
const std::string* Attributes::find(std::string_view name) const {
    const auto found = std::ranges::find(entries_, name, &Entry::first);
    return found == entries_.end() ? nullptr : &found->second;
}

std::string Attributes::get(std::string_view name, std::string_view otherwise) const {
    const std::string* value = find(name);
    return value ? *value : std::string(otherwise);
}

double Attributes::number(std::string_view name, double otherwise) const {
    const std::string* value = find(name);
    // A missing or empty value gives the default, but text that is present and malformed still
    // throws.
    return value && !value->empty() ? toNumber(*value) : otherwise;
}

void Attributes::set(std::string_view name, std::string value) {
    if (const auto found = std::ranges::find(entries_, name, &Entry::first); found != entries_.end()) {
        found->second = std::move(value);
    } else {
        entries_.emplace_back(name, std::move(value));
    }
}

std::string Attributes::take(std::string_view name) {
    std::string value = get(name);
    // Erases every entry of that name, whereas find and set deal only with the first.
    std::erase_if(entries_, [name](const Entry& entry) { return entry.first == name; });
    return value;
}

// Children and text stay behind. The file name is shared by pointer, so its string must outlive
// both nodes.
Node Node::derive(std::string newTag, Attributes newAttributes) const {
    return {.tag = std::move(newTag), .attributes = std::move(newAttributes), .file = file, .line = line};
}

// Needs file to be set. SourceError is no std::invalid_argument, so it passes through outer blame
// calls unchanged and the innermost place is the one reported.
void Node::fail(const std::string& why) const {
    throw SourceError(*file + ':' + std::to_string(line) + ": " + why);
}

std::vector<std::string> split(std::string_view text, std::string_view separators) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find_first_of(separators, at), text.size());
        // Empty words are dropped, so "a; b;;c" parted at ";" gives a, b and c. Spaces, tabs and
        // line breaks come off whatever the separators are.
        if (std::string word = trim(text.substr(at, end - at)); !word.empty())
            words.push_back(std::move(word));
        at = end + 1;
    }
    return words;
}

std::string trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\n") - first + 1));
}

bool listed(std::string_view list, std::string_view word) {
    return list.find(' ' + std::string(word) + ' ') != std::string_view::npos;
}

double toNumber(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // The number must fill the whole text: "12px", " 3", "+3" and an empty string all throw.
    if (error != std::errc{} || end != text.end()) {
        throw std::invalid_argument("'" + std::string(text) + "' is not a plain number");
    }
    return number;
}

std::vector<double> toNumbers(std::string_view text, std::size_t atLeast) {
    std::vector<double> numbers;
    for (const std::string& word : split(text, " ,:\t\n")) numbers.push_back(toNumber(word));
    if (numbers.size() < atLeast) {
        throw std::invalid_argument("'" + std::string(text) + "' needs " + std::to_string(atLeast) +
                                    " numbers");
    }
    return numbers;
}

std::string toText(double number) {
    if (!std::isfinite(number)) throw std::invalid_argument("a number is infinite or undefined");
    std::array<char, 32> digits{};
    // Five decimals are kept at most, and to_chars adds no trailing zeros: 0.1234567 becomes
    // "0.12346" and 2.0 becomes "2".
    const double rounded = std::round(number * 1e5) / 1e5 + 0.0;  // Adding 0 takes the sign off -0.
    return {digits.data(),
            std::to_chars(digits.begin(), digits.end(), rounded, std::chars_format::fixed).ptr};
}

std::vector<std::string> references(std::string_view value) {
    constexpr std::string_view Opening = "url(#";
    std::vector<std::string> ids;
    for (std::size_t at = value.find(Opening); at != std::string_view::npos; at = value.find(Opening, at)) {
        at += Opening.size();
        // Without a closing bracket the subtraction yields a huge length, which substr cuts at the
        // end of the value.
        ids.emplace_back(value.substr(at, value.find(')', at) - at));
    }
    return ids;
}

unsigned toColour(std::string_view hex) {
    // Without a leading # this leaves no digits, so the length test below rejects the text. The
    // short form doubles each digit: #1af becomes 11aaff.
    std::string digits(hex.substr(hex.starts_with('#') ? 1 : hex.size()));
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    unsigned colour = 0;
    if (digits.size() != 6 ||
        std::from_chars(digits.data(), digits.data() + 6, colour, 16).ptr != digits.data() + 6) {
        throw std::invalid_argument("'" + std::string(hex) + "' is not a colour of the form #rgb or #rrggbb");
    }
    return colour;
}

std::string mixColours(std::string_view from, std::string_view to, double share) {
    const auto channel = [a = toColour(from), b = toColour(to), share](int shift) {
        // Each channel is mixed by itself and the share is held within 0 and 1. Halfway from
        // #000000 to #ffffff is 127.5, which rounds to 128 and gives #808080.
        return unsigned(
            std::lround(std::lerp(a >> shift & 0xff, b >> shift & 0xff, std::clamp(share, 0.0, 1.0))));
    };
    std::array<char, 8> hex{};
    std::snprintf(hex.data(), hex.size(), "#%06x",
                  (channel(16) << 16 | channel(8) << 8 | channel(0)) & 0xffffff);
    return hex.data();
}

}  // namespace bake
