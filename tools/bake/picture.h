#pragma once

#include <filesystem>

namespace bake {

/// Paints a plain SVG file, such as an icon, to a PNG of the given width, its shape kept.
void paintPicture(const std::filesystem::path& svg, int width, const std::filesystem::path& png);

}  // namespace bake
