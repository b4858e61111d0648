/*
 * Decodes WebP images straight into buffers from `blank`, scaled on the way.
 */
#include "platform/pixels.h"

#include <webp/decode.h>

#include <bit>

namespace platform {

Pixels decode(const stage::Image& image, double zoom, PixelBuffers* buffers) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.webp.data());
    WebPDecoderConfig config;
    // An image whose real size differs from the declared one counts as damaged, and gives empty
    // pixels.
    if (!WebPInitDecoderConfig(&config) ||
        WebPGetFeatures(bytes, image.webp.size(), &config.input) != VP8_STATUS_OK ||
        config.input.width != image.width || config.input.height != image.height) {
        return {};
    }
    // At least one pixel a side: a width of 3 at zoom 0.1 rounds to 0 and becomes 1.
    Pixels pixels = blank(std::max(1, int(std::lround(image.width * zoom))),
                          std::max(1, int(std::lround(image.height * zoom))), buffers);
    pixels.opaque = !config.input.has_alpha;
    config.options.use_scaling = zoom != 1;
    config.options.scaled_width = pixels.width;
    config.options.scaled_height = pixels.height;
    config.options.use_threads = 1;
    // A pixel is one 32-bit ARGB number, which a little-endian machine stores as blue, green, red,
    // alpha.
    config.output.colorspace = std::endian::native == std::endian::little ? MODE_BGRA : MODE_ARGB;
    config.output.is_external_memory = 1;
    config.output.u.RGBA = {reinterpret_cast<std::uint8_t*>(pixels.argb.get()), pixels.width * 4,
                            std::size_t(pixels.width) * pixels.height * 4};
    return WebPDecode(bytes, image.webp.size(), &config) == VP8_STATUS_OK ? std::move(pixels) : Pixels{};
}

}  // namespace platform
