/*
 * Builds, chains and inverts affine maps, and maps a box by growing a new upright one around its
 * four mapped corners.
 */
#include "stage/geometry.h"

#include <array>

namespace stage {

Rect Rect::around(std::span<const Point> points) {
    Rect box;
    for (const Point p : points) box.add(p);
    return box;
}

Matrix Matrix::rotation(double degrees) {
    const double sine = std::sin(radians(degrees));
    const double cosine = std::cos(radians(degrees));
    return {cosine, sine, -sine, cosine, 0, 0};
}

Rect Matrix::operator()(const Rect& box) const {
    // Without this, a box with crossed sides would come back as a real one, and infinite sides
    // times a zero coefficient would give NaN.
    if (box.empty()) return {};
    const Matrix& map = *this;
    return Rect::around(std::array{map(Point{box.left, box.top}), map(Point{box.right, box.top}),
                                   map(Point{box.right, box.bottom}), map(Point{box.left, box.bottom})});
}

Matrix Matrix::operator*(const Matrix& inner) const {
    const Point origin = (*this)(Point{inner.x, inner.y});
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            origin.x,
            origin.y};
}

Matrix Matrix::inverse() const {
    const double determinant = a * d - b * c;
    const double k = determinant != 0 ? 1 / determinant : std::numeric_limits<double>::quiet_NaN();
    return {d * k, -b * k, -c * k, a * k, (c * y - d * x) * k, (b * x - a * y) * k};
}

bool polygonContains(std::span<const Point> outline, Point p) {
    bool inside = false;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Point from = outline[i];
        const Point to = outline[(i + 1) % outline.size()];
        // Counts the edges to the right of the point; an odd count means inside. An end exactly at
        // p.y counts as not below it, so a corner shared by two edges isn't counted twice, and a
        // level edge is skipped before the division by its zero height.
        if ((from.y > p.y) == (to.y > p.y)) continue;
        if (p.x < from.x + (to.x - from.x) * (p.y - from.y) / (to.y - from.y)) inside = !inside;
    }
    return inside;
}

}  // namespace stage
