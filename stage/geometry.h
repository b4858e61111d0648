#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

namespace stage {

/// The size of the stage, in the units that all art and all pointer positions use.
inline constexpr double Width = 1280;
inline constexpr double Height = 720;

struct Point {
    double x = 0;
    double y = 0;

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point p, double k) { return {p.x * k, p.y * k}; }
    bool operator==(const Point&) const = default;
    double length() const { return std::hypot(x, y); }
};

inline double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}
inline double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

/// An upright box. It starts empty and grows by add().
struct Rect {
    static constexpr double Far = std::numeric_limits<double>::infinity();

    double left = Far;
    double top = Far;
    double right = -Far;
    double bottom = -Far;

    static Rect sized(double x, double y, double width, double height) {
        return {x, y, x + width, y + height};
    }
    static Rect around(std::span<const Point> points);

    bool empty() const { return !(left <= right && top <= bottom); }
    double width() const { return empty() ? 0 : right - left; }
    double height() const { return empty() ? 0 : bottom - top; }
    double area() const { return width() * height(); }
    Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }

    bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool overlaps(const Rect& other) const { return within(other).area() > 0; }

    Rect within(const Rect& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    Rect grown(double by) const {
        return empty() ? Rect{} : Rect{left - by, top - by, right + by, bottom + by};
    }

    void add(Point p) { add(Rect{p.x, p.y, p.x, p.y}); }
    void add(const Rect& other) {
        if (other.empty()) return;
        *this = {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                 std::max(bottom, other.bottom)};
    }
};

inline constexpr Rect Screen{0, 0, Width, Height};

/// An affine map, laid out as in SVG: x' = a x + c y + x, y' = b x + d y + y.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;

    static Matrix translation(Point by) { return {1, 0, 0, 1, by.x, by.y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Clockwise on the screen.
    static Matrix rotation(double degrees);

    Point operator()(Point p) const { return {a * p.x + c * p.y + x, b * p.x + d * p.y + y}; }
    /// The upright box around the mapped box.
    Rect operator()(const Rect& box) const;
    /// The map that applies `inner` first.
    Matrix operator*(const Matrix& inner) const;
    /// A map that flattens everything has no inverse; it gives points that lie in no box.
    Matrix inverse() const;

    double scaleX() const { return std::hypot(a, b); }
    double scaleY() const { return std::hypot(c, d); }
    bool operator==(const Matrix&) const = default;
};

bool polygonContains(std::span<const Point> outline, Point p);

}  // namespace stage
