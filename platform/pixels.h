#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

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

/// Buffers of pictures that have been let go, kept for the next pictures of the same sizes: memory fresh from
/// the system costs a fault on every page, which for a picture that fills the screen takes about as long as
/// decoding it. Pictures are decoded on several threads, which may share one of these.
class PixelBuffers {
public:
    /// Keeps no more than `capacity` bytes.
    explicit PixelBuffers(std::size_t capacity) : capacity_(capacity) {}

    /// A buffer of exactly `count` pixels, if one is kept.
    std::unique_ptr<std::uint32_t[]> take(std::size_t count);
    /// Keeps the buffer of a picture that is no longer needed, and lets go of those given longest ago beyond
    /// the capacity.
    void give(Pixels pixels);
    std::size_t bytes() const;

private:
    struct Kept {
        std::size_t count = 0;
        std::unique_ptr<std::uint32_t[]> argb;
    };
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::vector<Kept> kept_;  ///< The oldest first.
    std::size_t bytes_ = 0;
};

/// Room for a picture, not yet drawn, in a buffer of `buffers` if it has one of that size.
Pixels blank(int width, int height, PixelBuffers* buffers = nullptr);

/// Decodes an image at `zoom` times its size. Decoding to the size shown is sharper and quicker than scaling
/// later.
Pixels decode(const stage::Image& image, double zoom, PixelBuffers* buffers = nullptr);

/// The glow around a picture that has `pixelsPerUnit` pixels to a stage unit.
Pixels halo(const Pixels& picture, const stage::Glow& glow, double pixelsPerUnit,
            PixelBuffers* buffers = nullptr);

}  // namespace platform
