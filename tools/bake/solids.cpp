/*
 * Gives flat shapes depth by stretching their edges towards a vanishing point. Both entry points
 * run faces(), which asks visibleEdges() for the edges that show, shades each by its normal and
 * spans a polygon from it to its copy further back. There the sign of `side` alone tells a solid
 * from a hollow.
 */
#include "tools/bake/solids.h"

#include <algorithm>

namespace bake {
namespace {

struct Edge {
    Point from;
    Point to;
    Point normal;  ///< Of the face behind the edge, on the side that shows.
};

double dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}

/// The edges whose faces are turned towards the eye. `side` is 1 for a solid and -1 for a hollow.
std::vector<Edge> visibleEdges(const Node& shape, Point vanish, double side) {
    const std::vector<Point> corners = outline(shape);
    std::vector<Edge> edges;
    // Twice the signed area of the outline, positive if it runs clockwise on the screen. The sign
    // is known only after the last corner, so the normals are corrected in a second pass.
    double turning = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point from = corners[i];
        const Point to = corners[(i + 1) % corners.size()];
        turning += from.x * to.y - to.x * from.y;
        // Curves and closed paths repeat points; such an edge has no direction, and its length
        // would be a divisor of zero.
        if (const double length = (to - from).length(); length > 1e-6) {
            edges.push_back({from, to, Point{to.y - from.y, from.x - to.x} * (side / length)});
        }
    }
    for (Edge& edge : edges) edge.normal = edge.normal * (turning < 0 ? -1 : 1);
    // For a solid square from (0, 0) to (10, 10), vanish (5, -20) keeps the top edge (20) and
    // drops the left one (-5).
    std::erase_if(edges, [vanish](const Edge& edge) { return dot(edge.normal, vanish - edge.from) <= 0; });
    std::ranges::stable_sort(edges, std::greater{}, [vanish](const Edge& edge) {
        return ((edge.from + edge.to) * 0.5 - vanish).length();
    });
    return edges;
}

std::string lit(const std::string& colour, Point normal) {
    // Up is negative y: a top face gets 0.42 - 0.2 = 0.22 and is lightened; a bottom one gets
    // -0.62, left -0.23 and right -0.37, and these are darkened.
    const double light =
        -0.42 * normal.y - 0.07 * normal.x - 0.3 * std::abs(normal.x) - 0.2 * std::abs(normal.y);
    return light > 0 ? mixColours(colour, "#ffeed2", light) : mixColours(colour, "#08040a", -light);
}

std::string pointList(std::initializer_list<Point> points) {
    std::string text;
    for (const Point p : points) text += toText(p.x) + ',' + toText(p.y) + ' ';
    return text;
}

std::vector<Node> faces(const Node& shape, const std::string& colour, Point vanish, double depth,
                        double side) {
    const auto behind = [&](Point p) { return p + (vanish - p) * depth; };
    std::vector<Node> nodes;
    for (const Edge& edge : visibleEdges(shape, vanish, side)) {
        const std::string tone = lit(colour, edge.normal);
        // The stroke closes the hairline that smoothing leaves between neighbours.
        nodes.push_back(shape.derive(
            "polygon", {{"points", pointList({edge.from, edge.to, behind(edge.to), behind(edge.from)})},
                        {"fill", tone},
                        {"stroke", tone},
                        {"stroke-width", ".5"},
                        {"stroke-linejoin", "round"}}));
    }
    return nodes;
}

}  // namespace

std::vector<Node> outerFaces(const Node& shape, const std::string& colour, Point vanish, double depth) {
    return faces(shape, colour, vanish, depth, 1);
}

std::vector<Node> innerFaces(const Node& shape, const std::string& colour, Point vanish, double depth) {
    Node back = shape;
    back.attributes.set("fill", mixColours(colour, "#08040a", 0.45));
    back.attributes.set("stroke", "none");
    std::vector<Node> nodes = faces(shape, mixColours(colour, "#08040a", 0.3), vanish, depth, -1);
    // The back goes in first so that the walls are painted over it.
    nodes.insert(nodes.begin(), std::move(back));
    return nodes;
}

}  // namespace bake
