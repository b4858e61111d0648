/*
 * Measures elements of the art and turns them into passes that can be painted without the art at
 * hand. Setting::enter() gathers, from the outermost group inwards, what the groups pass on; Piece
 * then works out an element's bounds and filter reach in pixels. Recipe splits the pieces into
 * runs, in painting order, and paintRun() has a Document write each run as an SVG of its own, with
 * Quad adding the projection for elements in perspective.
 */
#include "tools/bake/piece.h"

#include <set>

namespace bake {
namespace {

// Setting::enter() hands only these attributes on as style. Transform, opacity and clip-path act
// on a group as a whole and are gathered separately there.
constexpr std::string_view Inherited =
    " color fill fill-opacity fill-rule stroke stroke-width stroke-opacity stroke-linecap stroke-linejoin"
    " stroke-miterlimit stroke-dasharray stroke-dashoffset paint-order font-family font-size font-weight"
    " font-style letter-spacing text-anchor ";

/// The sizes that an element inherits and that its extent depends on.
struct Pen {
    double stroke = 1;
    double font = 16;
    double spacing = 0;

    Pen with(const Attributes& a) const {
        return {a.number("stroke-width", stroke), a.number("font-size", font),
                a.number("letter-spacing", spacing)};
    }
};

Matrix transformOf(const Node& node) {
    return toMatrix(node.attributes.get("transform"));
}

/// How far a filter can carry paint from where it was put.
double reachOf(const Node& filter) {
    double reach = 1;
    for (const Node& step : filter.children) {
        const auto largest = [&](const char* name) {
            double most = 0;
            for (const double value : toNumbers(step.attributes.get(name)))
                most = std::max(most, std::abs(value));
            return most;
        };
        // Three deviations hold nearly all of a blur, and a displacement moves by at most half its
        // scale. A step with stdDeviation 2 and dy 3 adds 3 * 2 + 3 = 9. Steps are added up as if
        // each fed the next, so the sum errs on the large side.
        reach += 3 * largest("stdDeviation") + std::max(largest("dx"), largest("dy")) + largest("radius") +
                 largest("scale") / 2;
    }
    return reach;
}

double filterReach(Art& art, const Node& node) {
    double reach = 0;
    for (const std::string& id : references(node.attributes.get("filter")))
        reach += reachOf(art.definition(id, node));
    return reach;
}

// Works from the inside out, as a group's filter spreads what its children's filters have already
// spread. An inner reach of 4 under a filter reaching 6 and a scale of 2 gives 20, in the units of
// the node's parent.
double deepestReach(Art& art, const Node& node) {
    double inner = 0;
    for (const Node& child : node.children) inner = std::max(inner, deepestReach(art, child));
    return (inner + filterReach(art, node)) *
           std::max(transformOf(node).scaleX(), transformOf(node).scaleY());
}

std::size_t letters(const Node& node) {
    std::size_t count = node.text.size();
    for (const Node& child : node.children) count += letters(child);
    return count;
}

Rect extent(Art& art, const Node& node, Pen pen);

/// The box around what an element paints, before its own filter and transform. It errs on the large side.
Rect contentExtent(Art& art, const Node& node, Pen pen) {
    if (isShape(node)) return Rect::around(outline(node)).grown(pen.stroke + 1);
    if (node.tag == "text") {
        // Each letter is taken to be as wide as the font is high, and the box reaches that far to
        // both sides, since the text-anchor is not looked at. Five letters in size 20 reach 100
        // each way, from 26 above the baseline to 12 below.
        const double length = double(letters(node)) * (pen.font + pen.spacing);
        return Rect::sized(node.attributes.number("x") - length, node.attributes.number("y") - 1.3 * pen.font,
                           2 * length, 1.9 * pen.font)
            .grown(pen.stroke);
    }
    Rect box;
    for (const Node& child : node.children) box.add(extent(art, child, pen));
    return box;
}

Rect clipExtent(Art& art, const Node& node) {
    Rect box = Setting{}.visible;
    for (const std::string& id : references(node.attributes.get("clip-path"))) {
        box = contentExtent(art, art.definition(id, node), {.stroke = 0});
    }
    return box;
}

Rect extent(Art& art, const Node& node, Pen pen) {
    return node.blame([&] {
        // The order is that of SVG: the filter spreads the paint, the clip cuts it, and the
        // transform carries it into the parent's coordinates.
        const Rect painted =
            contentExtent(art, node, pen.with(node.attributes)).grown(filterReach(art, node));
        return transformOf(node)(painted.within(clipExtent(art, node)));
    });
}

/// Writes a free-standing SVG document, with only the definitions that it uses.
class Document {
public:
    Document(Art& art, const Rect& box) : art_(art), box_(box) {}

    void add(const Node& node, const Setting& setting) {
        const Matrix toBox = Matrix::translation({-box_.left, -box_.top});
        // Holds what the groups opened so far add up to, so each transform is written relative to
        // it: inside scale 2, a clipping at scale 6 gets scale 3. Each clipping needs its own
        // group, as a clip-path is measured in the coordinates of its element.
        Matrix outer;
        for (const Setting::Clipping& clipping : setting.clippings) {
            const Matrix toPixels = toBox * clipping.toPixels;
            open(node.derive(
                "g", {{"transform", toText(outer.inverse() * toPixels)}, {"clip-path", clipping.path}}));
            outer = toPixels;
        }
        Node wrapper = node.derive("g", setting.style);
        wrapper.attributes.set("transform", toText(outer.inverse() * toBox * setting.toPixels));
        if (setting.opacity < 1) wrapper.attributes.set("opacity", toText(setting.opacity));
        open(wrapper);
        write(node, Pen{}.with(setting.style));
        for (std::size_t i = 0; i <= setting.clippings.size(); ++i) body_ += "</g>";
    }

    std::string finish() {
        body_ += "<defs>";
        // Writing a definition can need further ones, which are appended to used_ meanwhile; hence
        // the index and the copied entry, as iterators and references might not survive.
        for (std::size_t i = 0; i < used_.size(); ++i) {
            const auto [id, definition] = used_[i];
            Node named = *definition;
            named.attributes.set("id", id);
            write(named, {});
        }
        return R"(<svg xmlns="http://www.w3.org/2000/svg" color-interpolation-filters="sRGB")"
               R"( font-family="Linux Libertine O" width=")" +
               toText(box_.width()) + "\" height=\"" + toText(box_.height()) + "\">" + body_ +
               "</defs></svg>";
    }

private:
    void escape(std::string_view text) {
        for (const char c : text) {
            if (c == '<' || c == '&' || c == '"') {
                body_ += "&#" + std::to_string(int(c)) + ';';
            } else {
                body_ += c;
            }
        }
    }

    void need(const std::string& id, const Node& from) {
        // The id is noted before its definition is written, so shared definitions appear once and
        // a circle of references comes to an end.
        if (known_.insert(id).second) used_.emplace_back(id, &art_.definition(id, from));
    }

    void open(const Node& node) {
        body_ += '<' + node.tag;
        for (const auto& [name, value] : node.attributes) {
            if (name.starts_with("q:")) continue;
            for (const std::string& id : references(value)) need(id, node);
            if (name == "href") need(value.substr(1), node);
            body_ += ' ' + name + "=\"";
            escape(value);
            body_ += '"';
        }
        body_ += '>';
    }

    void write(const Node& node, Pen pen) {
        if (node.tag.empty()) return escape(node.text);
        if (node.attributes.has("filter")) return writeFiltered(node, pen);
        open(node);
        for (const Node& child : node.children) write(child, pen.with(node.attributes));
        body_ += "</" + node.tag + '>';
    }

    /// Each use of a filter gets a copy whose region just fits, so that no shadow is cut off and no time is
    /// lost.
    void writeFiltered(Node node, Pen pen) {
        const Rect region =
            contentExtent(art_, node, pen.with(node.attributes)).grown(filterReach(art_, node));
        // Taken only after the region is measured, which reads it. Its absence keeps write() below
        // from coming back here.
        const std::vector<std::string> filters = references(node.attributes.take("filter"));
        if (region.empty()) return;
        // SVG applies a filter before clip, mask and opacity, so these move to a group outside it.
        // The transform goes along because the region is in the node's own coordinates.
        Node outside = node.derive("g");
        for (const char* name : {"transform", "clip-path", "mask", "opacity"}) {
            if (node.attributes.has(name)) outside.attributes.set(name, node.attributes.take(name));
        }
        open(outside);
        // The first filter listed has to work first, so it is opened last and lies innermost: for
        // a, b the groups are b around a around the node.
        for (auto id = filters.rbegin(); id != filters.rend(); ++id) {
            Node fitted = art_.definition(*id, node);
            const std::string name = "fitted-" + std::to_string(++filterCount_);
            fitted.attributes = {{"id", name},
                                 {"filterUnits", "userSpaceOnUse"},
                                 {"x", toText(region.left)},
                                 {"y", toText(region.top)},
                                 {"width", toText(region.width())},
                                 {"height", toText(region.height())}};
            write(fitted, pen);
            body_ += "<g filter=\"url(#" + name + ")\">";
        }
        write(node, pen);
        for (std::size_t i = 0; i <= filters.size(); ++i) body_ += "</g>";
    }

    Art& art_;
    Rect box_;
    std::string body_;
    std::set<std::string> known_;
    std::vector<std::pair<std::string, const Node*>> used_;
    int filterCount_ = 0;
};

/// A flat drawing of a given size, seen in perspective.
class Quad {
public:
    explicit Quad(const Piece& piece) : piece_(piece) {
        const std::vector<double> v = toNumbers(piece.node->attributes.get("q:quad"), 10);
        size_ = {v[0], v[1]};
        const Matrix toPixels = piece.setting.toPixels * transformOf(*piece.node);
        for (std::size_t i = 0; i < corners_.size(); ++i)
            corners_[i] = toPixels(Point{v[2 + 2 * i], v[3 + 2 * i]});

        // The projection that takes the unit square to the corners.
        const auto [p0, p1, p2, p3] = corners_;
        // The corners stand for (0, 0), (1, 0), (1, 1) and (0, 1) of the square. A parallelogram
        // has no bulge, so g and h are 0. For (0, 0), (4, 0), (3, 2), (1, 2) the bulge is (-2, 0)
        // and the cross -4, so g is 0 and h is 1: the divisor doubles towards the narrow side.
        const Point right = p1 - p2, down = p3 - p2, bulge = p0 - p1 + p2 - p3;
        const double cross = right.x * down.y - down.x * right.y;
        const double g = (bulge.x * down.y - down.x * bulge.y) / cross;
        const double h = (right.x * bulge.y - bulge.x * right.y) / cross;
        // The divisor is 1, 1 + g, 1 + h and 1 + g + h at the corners. Being linear, it is
        // positive in the whole square if it is positive there. The negated test refuses NaN as
        // well.
        if (!(g > -1 && h > -1 && g + h > -1))
            throw std::invalid_argument("the corners of a q:quad must be convex");
        m_ = {p1.x - p0.x + g * p1.x,
              p3.x - p0.x + h * p3.x,
              p0.x,
              p1.y - p0.y + g * p1.y,
              p3.y - p0.y + h * p3.y,
              p0.y,
              g,
              h,
              1};
    }

    Rect bounds() const { return Rect::around(corners_); }

    /// Draws the part of the flat drawing that shows in a box, as finely as its nearest spot needs.
    std::optional<Pass::Warp> warp(const Rect& box) const {
        constexpr int Cells = 32;
        constexpr double MaxSide = 2800;
        Rect seen;
        Point density;
        // Goes by cells, as the projection's scale changes from spot to spot. A cell edge 10
        // pixels long asks for 10 * 32 = 320 pixels over the whole side; if only half of the side
        // is seen, the picture gets 160.
        for (int i = 0; i < Cells * Cells; ++i) {
            const Rect cell =
                Rect::sized(double(i % Cells) / Cells, double(i / Cells) / Cells, 1.0 / Cells, 1.0 / Cells);
            const std::array p{project(cell.left, cell.top), project(cell.right, cell.top),
                               project(cell.left, cell.bottom), project(cell.right, cell.bottom)};
            if (!Rect::around(p).grown(2).overlaps(box)) continue;
            seen.add(cell);
            density = {std::max(density.x, (p[1] - p[0]).length() * Cells),
                       std::max(density.y, (p[2] - p[0]).length() * Cells)};
        }
        if (seen.empty()) return std::nullopt;
        const Point pixels{std::ceil(std::min(density.x * seen.width(), MaxSide)),
                           std::ceil(std::min(density.y * seen.height(), MaxSide))};
        const Matrix unitToFlat = Matrix::scaling(pixels.x / seen.width(), pixels.y / seen.height()) *
                                  Matrix::translation({-seen.left, -seen.top});

        Node flat = *piece_.node;
        // The corners already contain this transform.
        flat.attributes.take("transform");
        Document document(*piece_.setting.art, Rect::sized(0, 0, pixels.x, pixels.y));
        // The setting's clippings and opacity stay out, as the stencil in paintRun() applies them.
        document.add(flat, {.toPixels = unitToFlat * Matrix::scaling(1 / size_.x, 1 / size_.y),
                            .style = piece_.setting.style});
        return Pass::Warp{document.finish(), unproject({box.left, box.top}, unitToFlat)};
    }

private:
    Point project(double u, double v) const {
        const double w = m_[6] * u + m_[7] * v + m_[8];
        return {(m_[0] * u + m_[1] * v + m_[2]) / w, (m_[3] * u + m_[4] * v + m_[5]) / w};
    }

    /// The inverse projection, for pixels counted from `origin` and followed by an upright map.
    std::array<double, 9> unproject(Point origin, const Matrix& then) const {
        // This is the adjugate, the inverse times the determinant. The factor does no harm, since
        // fillWithWarp() divides by the bottom row, where it cancels out.
        const auto [a, b, c, d, e, f, g, h, i] = m_;
        std::array r{e * i - f * h, c * h - b * i, b * f - c * e, f * g - d * i, a * i - c * g,
                     c * d - a * f, d * h - e * g, b * g - a * h, a * e - b * d};
        for (int row = 0; row < 9; row += 3) r[row + 2] += r[row] * origin.x + r[row + 1] * origin.y;
        for (int column = 0; column < 3; ++column) {
            r[column] = then.a * r[column] + then.x * r[6 + column];
            r[3 + column] = then.d * r[3 + column] + then.y * r[6 + column];
        }
        return r;
    }

    const Piece& piece_;
    Point size_;
    std::array<Point, 4> corners_;
    std::array<double, 9> m_;
};

bool needsSurface(const Node& node) {
    return node.attributes.has("filter") || node.attributes.has("mask") || node.attributes.has("opacity") ||
           node.attributes.has("q:quad");
}

// The pieces of a run share their art and light, so the first can speak for them. One with a
// filter of its own is alone, so its reach is the run's.
Pass paintRun(std::span<const Piece> run, const Rect& image) {
    const Piece& first = run.front();
    Rect bounds;
    for (const Piece& piece : run) bounds.add(piece.bounds);
    // What a filter carries in from beyond the edge has to be painted too.
    const Rect box = wholePixels(bounds.within(image).grown(first.reach));

    // Counted from the image's corner, so a box can start below zero: with the image at 100,
    // bounds from 90 and a reach of 12, it starts at 88 and the pass at -12.
    Pass pass{.box = Matrix::translation({-image.left, -image.top})(box), .light = first.light};
    Document document(*first.setting.art, box);
    if (first.node->attributes.has("q:quad")) {
        pass.warp = Quad(first).warp(box);
        Setting stencil = first.setting;
        stencil.toPixels = Matrix::translation({box.left, box.top});
        // Inherited styles must not thin out the stencil; its clippings and opacity stay and shape
        // it.
        stencil.style = {};
        const Attributes size{{"width", toText(box.width())}, {"height", toText(box.height())}};
        if (pass.warp) document.add(first.node->derive("rect", size), stencil);
    } else {
        for (const Piece& piece : run) document.add(*piece.node, piece.setting);
    }
    pass.svg = document.finish();
    return pass;
}

}  // namespace

Rect wholePixels(const Rect& box) {
    return {std::floor(box.left), std::floor(box.top), std::ceil(box.right), std::ceil(box.bottom)};
}

Setting Setting::enter(const Node& group) const {
    Setting inside = *this;
    // Has to come before the clip-path, which is measured in the group's coordinates with its own
    // transform included.
    inside.toPixels = toPixels * transformOf(group);
    inside.opacity *= group.attributes.number("opacity", 1);
    for (const auto& [name, value] : group.attributes) {
        if (listed(Inherited, name)) inside.style.set(name, value);
    }
    if (const std::string* path = group.attributes.find("clip-path")) {
        inside.clippings.push_back({*path, inside.toPixels});
        inside.visible = visible.within(inside.toPixels(clipExtent(*art, group)));
    }
    return inside;
}

Piece::Piece(const Node& element, Setting around)
    : node(&element), setting(std::move(around)), alone(needsSurface(element) || setting.opacity < 1) {
    if (element.attributes.has("q:quad")) {
        bounds = Quad(*this).bounds();
    } else {
        bounds = setting.toPixels(extent(*setting.art, element, Pen{}.with(setting.style)));
        reach = deepestReach(*setting.art, element) *
                std::max(setting.toPixels.scaleX(), setting.toPixels.scaleY());
    }
    // Comes last, so that the clips of the groups around cut off shadows as well.
    bounds = bounds.within(setting.visible);
}

Recipe::Recipe(const std::vector<Piece>& pieces, const Rect& box)
    : width(int(box.width())), height(int(box.height())) {
    // A run ends where the operator in paint() or the Art changes, or at a piece that stands
    // alone. Plain, plain, filtered, plain gives three passes. Order is kept, so later pieces
    // still cover earlier ones.
    for (auto first = pieces.begin(); first != pieces.end();) {
        const auto end = std::find_if(first + 1, pieces.end(), [first](const Piece& next) {
            return first->alone || next.alone || next.light != first->light ||
                   next.setting.art != first->setting.art;
        });
        passes.push_back(paintRun({first, end}, box));
        first = end;
    }
}

}  // namespace bake
