#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/bake/art.h"

namespace bake {

/// What an element takes over from the groups around it, once those are gone.
struct Setting {
    struct Clipping {
        std::string path;  ///< As "url(#id)".
        Matrix toPixels;
    };

    Art* art = nullptr;
    Matrix toPixels;
    Attributes style;
    std::vector<Clipping> clippings;
    double opacity = 1;
    /// Nothing is drawn outside this box of pixels.
    Rect visible{-1e5, -1e5, 1e5, 1e5};

    /// The setting of a group's children.
    Setting enter(const Node& group) const;
};

/// An element that is rasterised as a whole: a shape, a text, or a group under a filter, mask or perspective.
/// Each filter then works on a surface no larger than its element, which is what makes the bake quick.
struct Piece {
    Piece(const Node& element, Setting around);

    const Node* node;
    Setting setting;
    Rect bounds;         ///< In pixels, shadows included.
    double reach = 0;    ///< How far, in pixels, its filters carry paint.
    bool alone = false;  ///< It needs a surface of its own.
    bool light = false;  ///< It tints what has been painted and paints nothing itself.
};

/// One run of the rasteriser, in the pixels of the image that it is a part of.
struct Pass {
    /// A picture laid onto four corners in perspective.
    struct Warp {
        std::string svg;
        std::array<double, 9> fromPass;  ///< Projects a pixel of the pass to one of that picture.
    };

    /// With a warp, this is only the stencil through which the warp shows.
    std::string svg;
    Rect box;
    bool light = false;
    std::optional<Warp> warp;
};

/// All it takes to paint one image: plain text and numbers, so it can be hashed and sent to another thread.
struct Recipe {
    Recipe(const std::vector<Piece>& pieces, const Rect& box);

    int width;
    int height;
    std::vector<Pass> passes;
};

/// The smallest box of whole pixels around a box.
Rect wholePixels(const Rect& box);

}  // namespace bake
