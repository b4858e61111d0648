#include "platform/pixels.h"

#include <cmath>
#include <vector>

// Glows are worked out the same way wherever the pictures are decoded.
namespace platform {
namespace {

/// Box-blurs the rows of a grid and turns it on its side, so that a second call does the columns.
std::vector<float> blurAndTurn(const std::vector<float>& grid, int width, int height, int radius) {
    std::vector<float> turned(grid.size());
    for (int y = 0; y < height; ++y) {
        const float* row = &grid[std::size_t(y) * width];
        float sum = 0;
        for (int x = -radius; x < width; ++x) {
            if (x + radius < width) sum += row[x + radius];
            if (x > radius) sum -= row[x - radius - 1];
            if (x >= 0) turned[std::size_t(x) * height + y] = sum / float(2 * radius + 1);
        }
    }
    return turned;
}

}  // namespace

Pixels blank(int width, int height) {
    return {.width = width,
            .height = height,
            // Left uninitialised: every pixel is written before it is read.
            .argb = std::unique_ptr<std::uint32_t[]>(new std::uint32_t[std::size_t(width) * height])};
}

Pixels halo(const Pixels& picture, const stage::Glow& glow, double pixelsPerUnit) {
    if (!picture.argb) return {};
    const int radius = std::max(1, int(glow.blur * pixelsPerUnit / 2));
    const int margin = radius * glow.quality;
    Pixels result = blank(picture.width + 2 * margin, picture.height + 2 * margin);
    result.margin = margin;

    // Soft shadows around the thing do not glow: the alpha counts to the fourth power.
    std::vector<float> grid(std::size_t(result.width) * result.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const float alpha = float(picture.argb[y * picture.width + x] >> 24) / 255;
            grid[(y + margin) * result.width + x + margin] = alpha * alpha * alpha * alpha;
        }
    }
    for (int pass = 0; pass < glow.quality; ++pass) {
        grid = blurAndTurn(blurAndTurn(grid, result.width, result.height, radius), result.height,
                           result.width, radius);
    }
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // An exponential never quite saturates, which keeps a strong glow soft at its rim.
        const double alpha = 1 - std::exp(-std::max(0.0f, grid[i]) * glow.strength);
        result.argb[i] = std::uint32_t(alpha * 255) << 24 | glow.colour;
    }
    return result;
}

}  // namespace platform
