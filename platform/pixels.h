#pragma once

#include <cstdint>
#include <memory>

#include "stage/clip.h"

namespace platform {

/// A decoded picture, in ARGB with straight alpha.
struct Pixels {
    int width = 0;
    int height = 0;
    bool opaque = false;
    /// How far the picture reaches beyond its image on every side, as a halo does.
    int margin = 0;
    std::unique_ptr<std::uint32_t[]> argb;  ///< Null if the image is damaged.
};

/// Room for a picture, not yet drawn.
Pixels blank(int width, int height);

/// Decodes an image at `zoom` times its size. Decoding to the size shown is sharper and quicker than scaling
/// later.
Pixels decode(const stage::Image& image, double zoom);

/// The glow around a picture that has `pixelsPerUnit` pixels to a stage unit.
Pixels halo(const Pixels& picture, const stage::Glow& glow, double pixelsPerUnit);

}  // namespace platform
