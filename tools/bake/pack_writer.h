#pragma once

#include <map>
#include <string>

#include "tools/bake/layout.h"
#include "tools/bake/painter.h"

namespace bake {

/// Paints a layout and returns the bytes of its pack. The same art always gives the same bytes.
std::string writePack(const Layout& layout, Painter& painter);

/// A zip archive of the given files.
std::string archive(const std::map<std::string, std::string>& files);

}  // namespace bake
