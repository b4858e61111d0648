#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "stage/archive.h"
#include "stage/geometry.h"

namespace stage {

/// A pack that cannot be used; the message says why.
struct PackError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The art lacks something that the code relies on: a child, a label, a piece of level data.
struct ArtError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Pixels of a baked image per stage unit: packs are made for a 1920x1080 screen.
inline constexpr double BakeScale = 1.5;

struct Image {
    /// The side of a cell of the pointer mask, in pixels.
    static constexpr int Cell = 4;

    int width = 0;
    int height = 0;
    /// Empty while the picture is still to come, in a pack read as it streams in.
    std::string webp;
    /// Where the image takes the pointer: the cells, counted row by row, at which clear and solid change
    /// places.
    std::vector<int> maskEdges;
    /// The box around the solid pixels. Shadows and glows lie outside it.
    Rect solid;

    bool solidAt(Point pixel) const;
};

/// A pointer mask as a manifest writes it: the lengths of its runs of cells, one after another, each in
/// five-bit digits, lowest first, taken from the base64 alphabet. A digit from its first half ends a length;
/// one from its second half has more digits to come. Most runs are shorter than 32 cells and take one letter.
std::string maskText(const std::vector<int>& edges);
/// The edges of a mask of `cells` cells from its text. Throws PackError.
std::vector<int> maskEdges(std::string_view text, int cells);

/// The frames of a timeline on which something stands.
struct FrameSet {
    struct Span {
        int first;
        int last;
        bool operator==(const Span&) const = default;
    };
    std::vector<Span> spans;  ///< None means every frame.

    bool contains(int frame) const;
    bool operator==(const FrameSet&) const = default;
};

struct Picture {
    const Image* image = nullptr;
    Matrix matrix;  ///< From the image's pixels to the clip's coordinates.
    bool through = false;
};

/// A clear region that takes the pointer.
struct Area {
    std::vector<Point> outline;
    /// Only room for a finger around a small drawing; overlap tests leave it out.
    bool padding = false;
};

struct Symbol;

struct Placement {
    const Symbol* symbol = nullptr;
    std::string name;
    Matrix matrix;
    double alpha = 1;
    bool hidden = false;
    bool through = false;
};

struct Item {
    FrameSet frames;
    std::variant<Picture, Area, Placement> content;
};

/// The typefaces that the game ships, by the names that pictures give them. The first is the default.
inline constexpr std::array<std::string_view, 3> Faces{"Linux Libertine O", "Quicksand", "Dancing Script"};

/// A line of text set by code, in the bold of its face. Its anchor is the clip's origin, on the baseline.
struct TextField {
    std::string text;
    double size = 0;
    double anchor = 0;  ///< The share of the text's width that lies left of the origin.
    std::uint32_t colour = 0;
    int face = 0;  ///< Which of `Faces`.
};

/// What a clip is made from.
struct Symbol {
    std::string className;
    int frameCount = 1;
    std::map<std::string, int, std::less<>> labels;
    std::vector<Item> items;  ///< Bottom to top.
    std::optional<TextField> field;
    bool plays = false;
    std::vector<int> stops;
    /// Frames a second at which it plays; 0 for the pack's own.
    int frameRate = 0;
    /// Words from the artist to the clip's class.
    std::map<std::string, std::string, std::less<>> notes;
};

/// Baked art: symbols, images and level data. It holds no code and refers to nothing outside itself.
class Pack {
public:
    static constexpr int Format = 2;
    static constexpr std::size_t MaxBytes = 32 << 20;
    static constexpr int MaxImageSide = 4096;

    /// Reads a pack from bytes that nobody has vouched for. Throws PackError.
    Pack(std::string_view bytes, const Unpack& unpack);
    /// Reads a pack from its manifest alone, as the first file of a pack that streams in; its pictures come
    /// later, through `arrive`. It can be built on and shown at once: a picture shows once it has come.
    /// Throws PackError.
    explicit Pack(const std::string& manifest);
    Pack(const Pack&) = delete;
    Pack& operator=(const Pack&) = delete;

    int frameRate() const { return frameRate_; }
    const Symbol& root() const { return symbols_.back(); }
    const std::vector<Symbol>& symbols() const { return symbols_; }
    /// A list of the level's data, such as the combination of a lock. Throws ArtError.
    const std::vector<int>& data(std::string_view key) const;

    /// Takes a file of a pack that streams in: the bytes of a picture that is still to come. Files that are
    /// no picture of the pack are left aside, as a whole pack leaves them. Throws PackError.
    void arrive(const std::string& name, std::string bytes);
    /// Whether every picture has come.
    bool whole() const { return coming_ == 0; }

private:
    friend class PackReader;

    int frameRate_ = 0;
    std::vector<Image> images_;
    std::size_t coming_ = 0;
    std::vector<Symbol> symbols_;
    std::map<std::string, std::vector<int>, std::less<>> data_;
};

using PackPtr = std::shared_ptr<const Pack>;

}  // namespace stage
