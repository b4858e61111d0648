#include "tools/bake/picture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace bake {

void paintPicture(const std::filesystem::path& svg, int width, const std::filesystem::path& png) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_file(svg.c_str(), &error), g_object_unref);
    double svgWidth = 0, svgHeight = 0;
    if (!handle || !rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &svgWidth, &svgHeight) ||
        svgWidth <= 0) {
        const std::string why = error ? error->message : "it has no width and height";
        if (error) g_error_free(error);
        throw std::runtime_error("cannot read " + svg.string() + ": " + why);
    }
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
    if (png.has_parent_path()) create_directories(png.parent_path());
    if (cairo_surface_write_to_png(surface.get(), png.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + png.string());
    }
}

}  // namespace bake
