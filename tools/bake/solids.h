#pragma once

#include <vector>

#include "tools/bake/node.h"
#include "tools/bake/shape.h"

// One-point perspective for flat shapes. The light falls from above and a little from the left.
namespace bake {

/// The faces that show when a shape reaches back a share of the way to the vanishing point, far ones first.
std::vector<Node> outerFaces(const Node& shape, const std::string& colour, Point vanish, double depth);

/// The back and the walls of a hollow whose opening is the shape. They spill over the opening's edge.
std::vector<Node> innerFaces(const Node& shape, const std::string& colour, Point vanish, double depth);

}  // namespace bake
