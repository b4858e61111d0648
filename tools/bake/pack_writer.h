#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/bake/layout.h"
#include "tools/bake/painter.h"

namespace bake {

/// Paints a layout and returns the bytes of its pack. The same art always gives the same bytes.
std::string writePack(const Layout& layout, Painter& painter);

/// Names and bytes of files, in the order they go into an archive.
using Files = std::vector<std::pair<std::string, std::string>>;

/// A zip archive of the given files, in their order.
std::string archive(const Files& files);

}  // namespace bake
