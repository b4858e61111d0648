#include "platform/pixels.h"

#include <webp/decode.h>

#include <bit>
#include <vector>

namespace platform {
namespace {

Pixels allocate(int width, int height) {
    return {.width = width,
            .height = height,
            .argb = std::make_unique_for_overwrite<std::uint32_t[]>(std::size_t(width) * height)};
}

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

Pixels decode(const stage::Image& image, double zoom) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.webp.data());
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config) ||
        WebPGetFeatures(bytes, image.webp.size(), &config.input) != VP8_STATUS_OK ||
        config.input.width != image.width || config.input.height != image.height) {
        return {};
    }
    Pixels pixels = allocate(std::max(1, int(std::lround(image.width * zoom))),
                             std::max(1, int(std::lround(image.height * zoom))));
    pixels.opaque = !config.input.has_alpha;
    config.options.use_scaling = zoom != 1;
    config.options.scaled_width = pixels.width;
    config.options.scaled_height = pixels.height;
    config.options.use_threads = 1;
    config.output.colorspace = std::endian::native == std::endian::little ? MODE_BGRA : MODE_ARGB;
    config.output.is_external_memory = 1;
    config.output.u.RGBA = {reinterpret_cast<std::uint8_t*>(pixels.argb.get()), pixels.width * 4,
                            std::size_t(pixels.width) * pixels.height * 4};
    return WebPDecode(bytes, image.webp.size(), &config) == VP8_STATUS_OK ? std::move(pixels) : Pixels{};
}

Pixels halo(const Pixels& picture, const stage::Glow& glow, double pixelsPerUnit) {
    if (!picture.argb) return {};
    const int radius = std::max(1, int(glow.blur * pixelsPerUnit / 2));
    const int margin = radius * glow.quality;
    Pixels result = allocate(picture.width + 2 * margin, picture.height + 2 * margin);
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
