/*
 * Turns SVG's textual geometry into matrices and lists of points. outline() picks a way by tag:
 * path data goes through PathTracer, while rounded rects, circles and ellipses share addSweep()
 * with the tracer's arcs. Paths, point lists and transforms are all read by Scanner, which moves
 * on with each read, so the order of calls has to match the order of the text.
 */
#include "tools/bake/shape.h"

#include <cctype>
#include <charconv>

namespace bake {
namespace {

constexpr int CurveSteps = 10;

/// Reads numbers as SVG packs them: "1.5.5-2" is three.
class Scanner {
public:
    explicit Scanner(std::string_view text) : rest_(text) {}

    /// The next character that matters, or 0 at the end.
    char peek() {
        rest_.remove_prefix(std::min(rest_.find_first_not_of(" ,\t\n"), rest_.size()));
        return rest_.empty() ? '\0' : rest_.front();
    }
    char take() {
        const char next = peek();
        if (next) rest_.remove_prefix(1);
        return next;
    }
    double number() {
        if (peek() == '+') take();
        double value = 0;
        const auto [end, error] = std::from_chars(rest_.begin(), rest_.end(), value);
        if (error != std::errc{}) {
            throw std::invalid_argument("a number is missing before '" + std::string(rest_.substr(0, 24)) +
                                        "'");
        }
        rest_.remove_prefix(end - rest_.begin());
        return value;
    }
    // Braces evaluate from left to right, so x is read before y; the arguments of a plain function
    // call have no such order.
    Point point() { return {number(), number()}; }
    bool flag() {
        // One character and no more, since flags may be packed: in "01.5" the flags are 0 and 1
        // and the next number is .5.
        const char digit = take();
        if (digit != '0' && digit != '1') throw std::invalid_argument("a flag of an arc must be 0 or 1");
        return digit == '1';
    }

private:
    std::string_view rest_;
};

void addSweep(std::vector<Point>& points, const Matrix& ellipse, double from, double by) {
    // Both ends are included: a quarter turn gives int(7.85) = 7 steps and 8 points, a full turn
    // 31 steps, with the last point back on the first.
    const int steps = std::max(2, int(std::abs(by) * 5));
    for (int i = 0; i <= steps; ++i) {
        const double angle = from + by * i / steps;
        points.push_back(ellipse(Point{std::cos(angle), std::sin(angle)}));
    }
}

Matrix ellipseAt(Point centre, double rx, double ry) {
    return Matrix::translation(centre) * Matrix::scaling(rx, ry);
}

class PathTracer {
public:
    explicit PathTracer(std::string_view data) : scanner_(data) {}

    std::vector<Point> trace() {
        if (std::toupper(scanner_.peek()) != 'M') throw std::invalid_argument("a path must start with M");
        char command = 0;
        while (const char next = scanner_.peek()) {
            // A number here repeats the last command. After Z a command is always taken, because Z
            // reads nothing: repeating it would leave the text where it is and the loop would
            // never end.
            if (std::isalpha(next) || std::toupper(command) == 'Z') command = scanner_.take();
            segment(char(std::toupper(command)), std::islower(command) ? at_ : Point{});
            // Further pairs after a move are lines: "M1 1 5 1" moves to (1, 1) and then draws to
            // (5, 1).
            if (command == 'M' || command == 'm') command = command == 'M' ? 'L' : 'l';
        }
        return points_;
    }

private:
    void segment(char command, Point origin) {
        // With at_ (10, 0) and control_ (8, 5) this is (12, -5). After a straight line control_
        // equals at_, and so does this.
        const Point mirrored = at_ + (at_ - control_);
        const auto next = [&] { return origin + scanner_.point(); };
        switch (command) {
            case 'M': return lineTo(start_ = next());
            case 'L': return lineTo(next());
            case 'H': return lineTo({origin.x + scanner_.number(), at_.y});
            case 'V': return lineTo({at_.x, origin.y + scanner_.number()});
            case 'Z': return lineTo(start_);
            case 'C': return curve({at_, next(), next(), next()});
            case 'S': return curve({at_, mirrored, next(), next()});
            case 'Q': return curve({at_, next(), next()});
            case 'T': return curve({at_, mirrored, next()});
            case 'A': return arc(origin);
            default: throw std::invalid_argument(std::string("unknown path command '") + command + "'");
        }
    }

    void lineTo(Point to) { points_.push_back(control_ = at_ = to); }

    void curve(const std::vector<Point>& hull) {
        // De Casteljau: neighbours are blended until one point is left, for three or four hull
        // points alike. Half way along (0, 0), (10, 0), (10, 10) that gives (5, 0) and (10, 5),
        // then (7.5, 2.5). Step 0 would be at_, which is in the list already.
        for (int step = 1; step <= CurveSteps; ++step) {
            std::vector<Point> p = hull;
            for (std::size_t left = p.size() - 1; left > 0; --left) {
                for (std::size_t i = 0; i < left; ++i)
                    p[i] = p[i] + (p[i + 1] - p[i]) * (double(step) / CurveSteps);
            }
            lineTo(p.front());
        }
        // Has to follow the loop, in which lineTo() sets control_ to each point it adds. S and T
        // mirror this one.
        control_ = hull[hull.size() - 2];
    }

    void arc(Point origin) {
        const Point radii = scanner_.point();
        const Matrix axes =
            Matrix::rotation(scanner_.number()) * Matrix::scaling(std::abs(radii.x), std::abs(radii.y));
        const bool large = scanner_.flag();
        const bool clockwise = scanner_.flag();
        const Point to = origin + scanner_.point();

        // With a radius of zero the axes have no inverse, and with both ends in one place the
        // offset would divide by zero. Such arcs become a plain line.
        if (radii.x != 0 && radii.y != 0 && (to - at_).length() > 1e-9) {
            // Where the ellipse is a circle; it grows if the two ends lie further apart than it is wide.
            const Point from = axes.inverse()(at_);
            const Point half = (axes.inverse()(to) - from) * 0.5;
            const double radius = std::max(1.0, half.length());
            // It scales a vector as long as half, hence the division. With half (0.6, 0) the
            // centre lies 0.8 off the chord, small is 1.29 and the large sweep 5.0. With half
            // longer than 1 the offset is 0 and the centre is the chord's middle.
            const double offset = std::sqrt(radius * radius - half.length() * half.length()) / half.length();
            const Point centre =
                from + half + Point{-half.y, half.x} * (large == clockwise ? -offset : offset);
            const double small = 2 * std::asin(std::min(1.0, half.length() / radius));
            const double sweep = large ? 2 * std::numbers::pi - small : small;
            addSweep(points_, axes * ellipseAt(centre, radius, radius),
                     std::atan2(from.y - centre.y, from.x - centre.x), clockwise ? sweep : -sweep);
        }
        // addSweep() leaves at_ alone; this moves it, to the end as written and not as computed.
        lineTo(to);
    }

    Scanner scanner_;
    std::vector<Point> points_;
    Point at_, start_, control_;
};

std::vector<Point> rectOutline(const Attributes& a) {
    const Rect box = Rect::sized(a.number("x"), a.number("y"), a.number("width"), a.number("height"));
    if (box.empty()) throw std::invalid_argument("a rect of negative size is not drawn");
    // A missing radius takes the other's value before each is cut to half its own side: 100 by 40
    // with only rx=30 gives 30 and 20.
    const double rx = std::min(a.number("rx", a.number("ry")), box.width() / 2);
    const double ry = std::min(a.number("ry", a.number("rx")), box.height() / 2);
    // The centres of the rounded corners, in the order in which angles grow when y points down:
    // entry i is swept from 90 * i degrees. Without radii they are the corners themselves.
    const Point corners[] = {{box.right - rx, box.bottom - ry},
                             {box.left + rx, box.bottom - ry},
                             {box.left + rx, box.top + ry},
                             {box.right - rx, box.top + ry}};
    if (rx == 0 && ry == 0) return {std::begin(corners), std::end(corners)};

    std::vector<Point> points;
    for (int i = 0; i < 4; ++i) {
        addSweep(points, ellipseAt(corners[i], rx, ry), stage::radians(90 * i), stage::radians(90));
    }
    return points;
}

Matrix oneTransform(const std::string& name, const std::vector<double>& v) {
    const std::size_t n = v.size();
    if (name == "translate" && (n == 1 || n == 2)) return Matrix::translation({v[0], n == 2 ? v[1] : 0});
    if (name == "scale" && (n == 1 || n == 2)) return Matrix::scaling(v.front(), v.back());
    if (name == "rotate" && n == 1) return Matrix::rotation(v[0]);
    if (name == "rotate" && n == 3) {
        return Matrix::translation({v[1], v[2]}) * Matrix::rotation(v[0]) *
               Matrix::translation({-v[1], -v[2]});
    }
    if (name == "skewX" && n == 1) return {.c = std::tan(stage::radians(v[0]))};
    if (name == "skewY" && n == 1) return {.b = std::tan(stage::radians(v[0]))};
    if (name == "matrix" && n == 6) return {v[0], v[1], v[2], v[3], v[4], v[5]};
    throw std::invalid_argument("bad transform " + name + "()");
}

}  // namespace

Matrix toMatrix(std::string_view transform) {
    Matrix matrix;
    for (Scanner scanner(transform); scanner.peek();) {
        std::string name;
        while (std::isalpha(scanner.peek())) name += scanner.take();
        if (scanner.take() != '(')
            throw std::invalid_argument("bad transform '" + std::string(transform) + "'");
        // At the end of the text peek() gives 0, so a missing bracket makes number() throw instead
        // of looping on.
        std::vector<double> values;
        while (scanner.peek() != ')') values.push_back(scanner.number());
        scanner.take();
        // The last one written applies first: "translate(10) scale(2)" takes (1, 0) to (12, 0).
        matrix = matrix * oneTransform(name, values);
    }
    return matrix;
}

std::string toText(const Matrix& m) {
    std::string text = "matrix(";
    for (const double value : {m.a, m.b, m.c, m.d, m.x, m.y}) text += toText(value) + ' ';
    text.back() = ')';
    return text;
}

bool isShape(const Node& node) {
    return listed(" rect path circle ellipse line polygon polyline ", node.tag);
}

std::vector<Point> outline(const Node& shape) {
    const Attributes& a = shape.attributes;
    if (shape.tag == "path") return PathTracer(a.get("d")).trace();
    if (shape.tag == "rect") return rectOutline(a);
    if (shape.tag == "line") return {{a.number("x1"), a.number("y1")}, {a.number("x2"), a.number("y2")}};

    std::vector<Point> points;
    if (shape.tag == "circle" || shape.tag == "ellipse") {
        const double r = a.number("r");
        addSweep(points, ellipseAt({a.number("cx"), a.number("cy")}, a.number("rx", r), a.number("ry", r)), 0,
                 2 * std::numbers::pi);
    } else if (isShape(shape)) {
        // Scanner only views its text, so the string has to outlive the loop.
        const std::string list = a.get("points");
        for (Scanner scanner(list); scanner.peek();) points.push_back(scanner.point());
    } else {
        throw std::invalid_argument("<" + shape.tag + "> is not a single shape");
    }
    return points;
}

}  // namespace bake
