/*
 * Reads a pack's JSON manifest into images, symbols and level data, checking each number against a
 * range before it is used. PackReader fills the Pack in a fixed order, images before symbols and
 * each symbol after those it places, because items keep plain pointers into both lists. Pictures
 * come either from the archive during that reading or one by one through arrive(), which counts
 * down those still awaited. The rest packs and unpacks pointer masks and answers whether a pixel
 * is solid or a frame is in a set.
 */
#include "stage/pack.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

namespace stage {
namespace {

using Json = nlohmann::json;

constexpr int MaxFrames = 1000;
constexpr int MaxDepth = 32;
// Limits three things: the list of symbols, the index of a placed symbol, and the clips that one
// symbol stands for with all that is nested in it.
constexpr long MaxItems = 500'000;
constexpr double MaxCoordinate = 1e6;
/// A manifest is a few levels deep and holds some hundred thousand values; these leave room to grow, and
/// bound what a hostile one can cost before it is refused.
constexpr int MaxNesting = 32;
constexpr long MaxValues = 2'000'000;
/// The most pixels that a byte of an image can stand for. A flat colour bakes to about 540.
constexpr double MaxPixelsPerByte = 4096;

void require(bool holds, const std::string& otherwise) {
    if (!holds) throw PackError("bad pack: " + otherwise);
}

/// Hands out no more than Pack::MaxBytes twice over, however well the archive compresses.
class Allowance {
public:
    explicit Allowance(Archive& archive) : archive_(archive) {}

    std::string read(const std::string& name) {
        std::string bytes = archive_.read(name, left_);
        // Relies on read() giving back no more than left_ bytes; a longer answer would wrap the
        // unsigned count.
        left_ -= bytes.size();
        return bytes;
    }

private:
    Archive& archive_;
    std::size_t left_ = 2 * Pack::MaxBytes;
};

double real(const Json& value, double low = -MaxCoordinate, double high = MaxCoordinate) {
    const double number = value.get<double>();
    // Written as what must hold, so that NaN, which fails both comparisons, is refused too.
    require(number >= low && number <= high, "a number is out of range");
    return number;
}

int whole(const Json& value, double low, double high) {
    // Goes by how the number is written: 3 passes, 3.0 does not. The range is checked before the
    // cast, so the bounds passed in must themselves fit an int.
    require(value.is_number_integer(), "a whole number is expected");
    return int(real(value, low, high));
}

/// A member that may be left out, without the copy that Json::value() would make.
const Json& optional(const Json& object, const char* key) {
    // A member left out reads just like an explicit null, and looping over null runs no rounds, so
    // callers need no separate case for a missing list or object.
    static const Json none;
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

std::vector<int> wholes(const Json& list, double low, double high) {
    std::vector<int> numbers;
    for (const Json& value : list) numbers.push_back(whole(value, low, high));
    return numbers;
}

/// Refuses a manifest as soon as it proves too deep or too long, before it takes the memory that it asks for.
Json parseManifest(const std::string& text) {
    long values = 0;
    // The parser calls this as it goes, so throwing here stops it midway. Starts of objects and
    // arrays count as values, keys and ends do not: {"a":[1,2]} counts 4. Returning true keeps
    // what was parsed.
    return Json::parse(text, [&values](int depth, Json::parse_event_t event, const Json&) {
        require(depth <= MaxNesting, "the manifest is nested too deeply");
        if (event != Json::parse_event_t::key && event != Json::parse_event_t::object_end &&
            event != Json::parse_event_t::array_end) {
            require(++values <= MaxValues, "the manifest holds too many values");
        }
        return true;
    });
}

Matrix matrix(const Json& m) {
    return {real(m.at(0)), real(m.at(1)), real(m.at(2)), real(m.at(3)), real(m.at(4)), real(m.at(5))};
}

void requireFits(const Image& image) {
    // An image of 4096 by 4096 pixels needs at least 4096 bytes. As sides are at least 1, an image
    // without bytes always fails, which lets an empty `webp` stand for a picture still to come.
    require(double(image.width) * image.height <= MaxPixelsPerByte * double(image.webp.size()),
            "an image is larger than its bytes can hold");
}

/// The picture that a file of a pack holds, such as "12.webp".
std::optional<std::size_t> pictureIn(std::string_view name) {
    constexpr std::string_view Ending = ".webp";
    if (!name.ends_with(Ending)) return std::nullopt;
    name.remove_suffix(Ending.size());
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // Only the spelling that std::to_string() gives is taken, so each picture has one name:
    // "12.webp" is 12, while "012.webp" and "12a.webp" are no pictures.
    if (error != std::errc() || end != name.data() + name.size() || name.empty() ||
        (name.size() > 1 && name[0] == '0'))
        return std::nullopt;
    return index;
}

}  // namespace

// Fills a Pack, whose private members it may reach as a friend. Whether archive_ is set decides if
// pictures are read now or counted as coming. It is needed only while a Pack is being constructed.
class PackReader {
public:
    /// Reads the manifest and every picture from an archive.
    PackReader(Pack& pack, Archive& archive) : pack_(pack) { archive_.emplace(archive); }
    /// Reads a manifest alone: its pictures are to come.
    explicit PackReader(Pack& pack) : pack_(pack) {}

    void read() { read(archive_->read("manifest.json")); }

    void read(const std::string& manifestText) {
        const Json manifest = parseManifest(manifestText);
        // Checked before the other members, so that a pack of another format is refused for that
        // reason and not for a member that it lacks.
        require(whole(manifest.at("format"), 0, MaxCoordinate) == Pack::Format, "made for another version");
        pack_.frameRate_ = whole(manifest.at("frameRate"), 1, 120);
        for (const auto& [key, list] : optional(manifest, "data").items()) {
            pack_.data_[key] = wholes(list, -MaxCoordinate, MaxCoordinate);
        }
        // The list must be complete before the first symbol is read: each Picture keeps a pointer
        // into it, which further growth could leave dangling.
        for (const Json& entry : optional(manifest, "images")) pack_.images_.push_back(image(entry));

        // Placements point into this list, so it must never move.
        const Json& symbols = manifest.at("symbols");
        // Pack::root() takes the last symbol, so there must be one.
        require(!symbols.empty() && symbols.size() <= MaxItems, "no symbols, or too many");
        pack_.symbols_.reserve(symbols.size());
        for (const Json& entry : symbols) pack_.symbols_.push_back(symbol(entry));
    }

private:
    /// How large a symbol is with all that it holds: a few shared symbols can stand for billions of clips.
    struct Extent {
        // Levels of symbols, this one included: 1 if it places no other.
        int depth = 1;
        long items = 0;
    };

    Image image(const Json& entry) {
        Image image;
        image.width = whole(entry.at("width"), 1, Pack::MaxImageSide);
        image.height = whole(entry.at("height"), 1, Pack::MaxImageSide);
        if (archive_) {
            // The image is not in the list yet, so the list's size is its own index: the first is
            // "0.webp".
            image.webp = archive_->read(std::to_string(pack_.images_.size()) + ".webp");
            requireFits(image);
        } else {
            ++pack_.coming_;
        }
        if (const Json& mask = optional(entry, "mask"); !mask.is_null()) {
            require(mask.is_string(), "a mask is not a text");
            image.maskEdges = maskEdges(mask.get_ref<const std::string&>(), image.width * image.height);
        }
        if (const Json& box = optional(entry, "solid"); !box.is_null()) {
            image.solid = {real(box.at(0)), real(box.at(1)), real(box.at(2)), real(box.at(3))};
        }
        return image;
    }

    Symbol symbol(const Json& entry) {
        Symbol symbol;
        symbol.className = entry.value("class", "");
        // Read before stops and labels, which must lie within 1 and this count.
        symbol.frameCount = whole(entry.at("frames"), 1, MaxFrames);
        symbol.plays = entry.value("plays", false);
        symbol.stops = wholes(optional(entry, "stops"), 1, symbol.frameCount);
        if (const Json& rate = optional(entry, "rate"); !rate.is_null())
            symbol.frameRate = whole(rate, 1, 120);
        for (const auto& [label, frame] : optional(entry, "labels").items()) {
            symbol.labels[label] = whole(frame, 1, symbol.frameCount);
        }
        for (const auto& [key, note] : optional(entry, "notes").items()) {
            symbol.notes[key] = note.get<std::string>();
        }
        if (const Json& field = optional(entry, "field"); !field.is_null()) {
            symbol.field = {field.at("text").get<std::string>(), real(field.at("size"), 1, 400),
                            real(field.at("anchor"), 0, 1),
                            std::uint32_t(whole(field.at("colour"), 0, 0xffffff)),
                            whole(field.value("face", Json(0)), 0, double(Faces.size() - 1))};
            require(symbol.field->text.size() <= 200, "a text is too long");
        }

        // Grows as items are read: placement() adds all that the placed symbol holds, and the line
        // below adds the item itself. If A has 3 items, a symbol that places A twice has 2 * (3 +
        // 1) = 8 and depth 2. Checking after each item keeps the sum small enough never to
        // overflow.
        Extent extent;
        for (const Json& itemEntry : optional(entry, "items")) {
            symbol.items.push_back(item(itemEntry, extent));
            require(++extent.items <= MaxItems && extent.depth <= MaxDepth,
                    "too many clips, or nested too deeply");
        }
        // Added just before the symbol itself joins the pack's list, so both lists share their
        // indices, as placement() needs.
        extents_.push_back(extent);
        return symbol;
    }

    // What an entry is follows from the member it has: "image" is tried first, then "area", and
    // anything else must name a symbol or is refused as malformed.
    Item item(const Json& entry, Extent& extent) {
        Item item;
        for (const Json& span : optional(entry, "on")) {
            item.frames.spans.push_back({whole(span.at(0), 1, MaxFrames), whole(span.at(1), 1, MaxFrames)});
        }
        if (entry.contains("image")) {
            // With no images the upper bound is -1, so every index is refused.
            const int index = whole(entry.at("image"), 0, double(pack_.images_.size()) - 1);
            item.content =
                Picture{&pack_.images_[index], matrix(entry.at("matrix")), entry.value("through", false)};
        } else if (entry.contains("area")) {
            Area area{.padding = entry.value("padding", false)};
            for (const Json& p : entry.at("area")) area.outline.push_back({real(p.at(0)), real(p.at(1))});
            item.content = std::move(area);
        } else {
            item.content = placement(entry, extent);
        }
        return item;
    }

    Placement placement(const Json& entry, Extent& extent) {
        // A symbol may only place those listed before it, which rules out every cycle.
        const std::size_t index = whole(entry.at("symbol"), 0, MaxItems);
        require(index < pack_.symbols_.size(), "a symbol places itself or a later one");
        extent.depth = std::max(extent.depth, extents_[index].depth + 1);
        extent.items += extents_[index].items;
        return {.symbol = &pack_.symbols_[index],
                .name = entry.value("name", ""),
                .matrix = matrix(entry.at("matrix")),
                .alpha = entry.contains("alpha") ? real(entry.at("alpha"), 0, 1) : 1,
                .hidden = entry.value("hidden", false),
                .through = entry.value("through", false)};
    }

    Pack& pack_;
    std::optional<Allowance> archive_;
    std::vector<Extent> extents_;
};

namespace {

// Turns the library's exceptions, such as for a missing member or a wrong type, into PackError. A
// PackError thrown while reading passes through as it is.
template <typename Read>
void guarded(const Read& read) {
    try {
        read();
    } catch (const Json::exception& error) {
        throw PackError(std::string("bad pack: malformed manifest: ") + error.what());
    }
}

}  // namespace

Pack::Pack(std::string_view bytes, const Unpack& unpack) {
    require(bytes.size() <= MaxBytes, "too large");
    const std::unique_ptr<Archive> archive = unpack(bytes);
    require(archive != nullptr, "not an archive, or cut short");
    guarded([&] { PackReader(*this, *archive).read(); });
}

Pack::Pack(const std::string& manifest) {
    // The same bound that Allowance sets for a manifest read from an archive.
    require(manifest.size() <= 2 * MaxBytes, "the manifest is too large");
    guarded([&] { PackReader(*this).read(manifest); });
}

// Matches the file to its image by the number in its name. A picture is awaited while its `webp`
// is empty, so a second arrival is refused, as is any arrival in a pack read whole.
void Pack::arrive(const std::string& name, std::string bytes) {
    const std::optional<std::size_t> index = pictureIn(name);
    if (!index) return;
    require(*index < images_.size() && images_[*index].webp.empty(), name + " is not awaited");
    Image& image = images_[*index];
    image.webp = std::move(bytes);
    try {
        requireFits(image);
    } catch (const PackError&) {
        // Makes the picture awaited again, in step with coming_, which has not been lowered yet; a
        // later file of that name can still fill it.
        image.webp.clear();
        throw;
    }
    --coming_;
}

const std::vector<int>& Pack::data(std::string_view key) const {
    const auto found = data_.find(key);
    if (found == data_.end()) throw ArtError("the level's data has no '" + std::string(key) + "'");
    return found->second;
}

namespace {

// A letter's place here is its value: A to f are 0 to 31 and end a run, g to / are 32 to 63 and
// say that more follows.
constexpr std::string_view Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int DigitBits = 5;
constexpr int LastDigits = 1 << DigitBits;

}  // namespace

// Edges 3 and 40 make runs of 3 and 37. The first is D; the second is 5 + 1 * 32, written low
// digit first as l (32 + 5) and B, so the text is "DlB".
std::string maskText(const std::vector<int>& edges) {
    std::string text;
    int previous = 0;
    for (const int edge : edges) {
        // Edges must not descend, or the difference would wrap to a huge run.
        auto run = unsigned(edge - previous);
        previous = edge;
        for (; run >= unsigned(LastDigits); run >>= DigitBits) text += Digits[LastDigits + run % LastDigits];
        text += Digits[run];
    }
    return text;
}

// Undoes maskText(): "DlB" gives a run of 3, then 5 + (1 << 5) = 37, and so the edges 3 and 40. As
// no run is negative, the edges come out in the ascending order that Image::solidAt() searches.
std::vector<int> maskEdges(std::string_view text, int cells) {
    std::array<signed char, 256> values;
    values.fill(-1);
    for (std::size_t digit = 0; digit < Digits.size(); ++digit)
        values[std::uint8_t(Digits[digit])] = char(digit);

    std::vector<int> edges;
    std::int64_t cell = 0;
    std::int64_t run = 0;
    int shift = 0;
    for (const char letter : text) {
        const int value = values[std::uint8_t(letter)];
        require(value >= 0, "a mask holds a letter that is no digit");
        // Allows seven digits at most. Their sum can pass the range of int but not of the 64-bit
        // run, and the check against `cells` comes before the cast.
        require(shift <= 30, "a mask holds a run too long for any image");
        run += std::int64_t(value % LastDigits) << shift;
        shift += DigitBits;
        require(cell + run <= cells, "a mask runs past its image");
        if (value >= LastDigits) continue;
        edges.push_back(int(cell += run));
        run = 0;
        shift = 0;
    }
    // Only a letter that ends a run sets the shift back to 0.
    require(shift == 0, "a mask ends within a run");
    return edges;
}

// The mask starts clear and changes at each edge, so an odd number of edges at or before the cell
// means solid. An image 10 pixels wide has 3 columns; pixel (9, 5) is in cell 1 * 3 + 2 = 5, and
// edges 3 and 6 make it solid. Without edges nothing is.
bool Image::solidAt(Point pixel) const {
    // Also keeps the coordinates from being negative, so that the casts below round down.
    if (!Rect::sized(0, 0, width, height).contains(pixel)) return false;
    const int columns = (width + Cell - 1) / Cell;
    const int cell = int(pixel.y) / Cell * columns + int(pixel.x) / Cell;
    return (std::upper_bound(maskEdges.begin(), maskEdges.end(), cell) - maskEdges.begin()) % 2 == 1;
}

bool FrameSet::contains(int frame) const {
    return spans.empty() || std::any_of(spans.begin(), spans.end(), [frame](Span span) {
               return span.first <= frame && frame <= span.last;
           });
}

}  // namespace stage
