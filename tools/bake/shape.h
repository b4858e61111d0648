#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stage/geometry.h"
#include "tools/bake/node.h"

// SVG's geometry, as far as the bake has to know it. Everything here throws std::invalid_argument.
namespace bake {

using stage::Matrix;
using stage::Point;
using stage::Rect;

Matrix toMatrix(std::string_view transform);
std::string toText(const Matrix& matrix);

bool isShape(const Node& node);
/// The corners of a shape, with its curves cut into short lines, before its own transform.
std::vector<Point> outline(const Node& shape);

}  // namespace bake
