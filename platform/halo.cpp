#include "platform/pixels.h"

#include <algorithm>
#include <cmath>

// Glows are worked out the same way wherever the pictures are decoded.
namespace platform {
namespace {

/// Box-blurs the rows of a grid into `turned`, turned on its side, so that a second call does the columns.
void blurAndTurn(const std::vector<float>& grid, std::vector<float>& turned, int width, int height,
                 int radius) {
    turned.resize(grid.size());
    for (int y = 0; y < height; ++y) {
        const float* row = &grid[std::size_t(y) * width];
        float sum = 0;
        for (int x = -radius; x < width; ++x) {
            if (x + radius < width) sum += row[x + radius];
            if (x > radius) sum -= row[x - radius - 1];
            if (x >= 0) turned[std::size_t(x) * height + y] = sum / float(2 * radius + 1);
        }
    }
}

}  // namespace

std::unique_ptr<std::uint32_t[]> PixelBuffers::take(std::size_t count) {
    const std::lock_guard lock(mutex_);
    const auto found =
        std::find_if(kept_.rbegin(), kept_.rend(), [&](const Kept& kept) { return kept.count == count; });
    if (found == kept_.rend()) return nullptr;
    std::unique_ptr<std::uint32_t[]> argb = std::move(found->argb);
    kept_.erase(std::next(found).base());
    bytes_ -= count * 4;
    return argb;
}

void PixelBuffers::give(Pixels pixels) {
    const std::size_t count = std::size_t(pixels.width) * pixels.height;
    if (!pixels.argb || count * 4 > capacity_) return;
    const std::lock_guard lock(mutex_);
    kept_.push_back({count, std::move(pixels.argb)});
    bytes_ += count * 4;
    auto oldest = kept_.begin();
    for (; bytes_ > capacity_; ++oldest) bytes_ -= oldest->count * 4;
    kept_.erase(kept_.begin(), oldest);
}

std::size_t PixelBuffers::bytes() const {
    const std::lock_guard lock(mutex_);
    return bytes_;
}

Pixels blank(int width, int height, PixelBuffers* buffers) {
    const std::size_t count = std::size_t(width) * height;
    std::unique_ptr<std::uint32_t[]> argb = buffers ? buffers->take(count) : nullptr;
    // Left uninitialised: every pixel is written before it is read.
    if (!argb) argb.reset(new std::uint32_t[count]);
    return {.width = width, .height = height, .argb = std::move(argb)};
}

Pixels halo(const Pixels& picture, const stage::Glow& glow, double pixelsPerUnit, PixelBuffers* buffers) {
    if (!picture.argb) return {};
    const int radius = std::max(1, int(glow.blur * pixelsPerUnit / 2));
    const int margin = radius * glow.quality;
    Pixels result = blank(picture.width + 2 * margin, picture.height + 2 * margin, buffers);
    result.margin = margin;

    // Soft shadows around the thing do not glow: the alpha counts to the fourth power.
    std::vector<float> grid(std::size_t(result.width) * result.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const float alpha = float(picture.argb[y * picture.width + x] >> 24) / 255;
            grid[(y + margin) * result.width + x + margin] = alpha * alpha * alpha * alpha;
        }
    }
    // Two grids in turn, so that a pass takes no memory of its own.
    std::vector<float> turned;
    for (int pass = 0; pass < glow.quality; ++pass) {
        blurAndTurn(grid, turned, result.width, result.height, radius);
        blurAndTurn(turned, grid, result.height, result.width, radius);
    }
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // An exponential never quite saturates, which keeps a strong glow soft at its rim.
        const double alpha = 1 - std::exp(-std::max(0.0f, grid[i]) * glow.strength);
        result.argb[i] = std::uint32_t(alpha * 255) << 24 | glow.colour;
    }
    return result;
}

}  // namespace platform
