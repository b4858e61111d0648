#pragma once

#include <filesystem>

namespace bake {

/// Paints a plain SVG file, such as an icon, to a PNG, or a WebP if its name says so, of the given width, its
/// shape kept.
void paintPicture(const std::filesystem::path& svg, int width, const std::filesystem::path& out);

}  // namespace bake
