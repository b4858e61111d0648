/*
 * Rasterises one SVG file at a chosen width through librsvg and cairo, then writes it as a PNG or,
 * through encodeWebp(), as a WebP. It keeps nothing between calls, and a failure to read or paint
 * the SVG is thrown with its path in the message.
 */
#include "tools/bake/picture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "tools/bake/painter.h"

namespace bake {

void paintPicture(const std::filesystem::path& svg, int width, const std::filesystem::path& out) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_file(svg.c_str(), &error), g_object_unref);
    double svgWidth = 0, svgHeight = 0;
    // The size can be missing without an error being set, so the message has a fallback. The width
    // also has to be above zero because the height is worked out by dividing by it.
    if (!handle || !rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &svgWidth, &svgHeight) ||
        svgWidth <= 0) {
        const std::string why = error ? error->message : "it has no width and height";
        if (error) g_error_free(error);
        throw std::runtime_error("cannot read " + svg.string() + ": " + why);
    }
    // A 24 by 18 SVG at width 64 gets the height 64 * 18 / 24 = 48.
    const int height = int(std::lround(width * svgHeight / svgWidth));
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> pen(cairo_create(surface.get()), cairo_destroy);
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    if (!rsvg_handle_render_document(handle.get(), pen.get(), &viewport, &error)) {
        const std::string why = error->message;
        g_error_free(error);
        throw std::runtime_error("cannot paint " + svg.string() + ": " + why);
    }
    if (out.has_parent_path()) create_directories(out.parent_path());
    if (out.extension() == ".webp") {
        // Cairo has to finish its drawing before the pixels are read directly.
        cairo_surface_flush(surface.get());
        const auto* pixels =
            reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
        const std::string bytes = encodeWebp(pixels, width, height);
        std::ofstream file(out, std::ios::binary);
        // The flush brings out write errors that the destructor would swallow.
        if (!file.write(bytes.data(), std::streamsize(bytes.size())) || !file.flush())
            throw std::runtime_error("cannot write " + out.string());
    } else if (cairo_surface_write_to_png(surface.get(), out.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + out.string());
    }
}

}  // namespace bake
