/*
 * Writes out the shorthand of an SVG-like picture: loops, tweens, conditions, variables and <use>
 * elements become plain nodes with their formulas filled in. An element passes through
 * expandFamily(), expandLoops() and expandMember() to expandElement(), which sends its children
 * round the same path. On the way checkValues() looks up the ids that attribute values refer to,
 * and definition() expands those paints, filters and masks into definitions_, a cache that
 * clipTo() fills as well. Scopes are handed down by reference and live on the caller's stack, so
 * an expansion must finish before its caller returns.
 */
#include "tools/bake/art.h"

#include <algorithm>

#include "stage/pack.h"
#include "tools/bake/solids.h"

namespace bake {
namespace {

// Depth grows by one with each element entered, and a <use> counts like a parent. The root has
// depth 0, so depth 80 still passes and 81 fails.
constexpr int MaxNesting = 80;
// Children with these tags are passed over by expandElement(); they are expanded through
// definition() when an attribute refers to them.
constexpr std::string_view Definitions = " linearGradient radialGradient pattern clipPath mask filter ";
/// The attributes that stay with a shape when it is wrapped in a group with its shading and faces.
constexpr std::string_view ShapeAttributes =
    " x y width height rx ry cx cy r x1 y1 x2 y2 d points fill fill-opacity fill-rule stroke stroke-width"
    " stroke-opacity stroke-linecap stroke-linejoin stroke-dasharray ";

// Splits at the first '=', so the value may hold more of them: "big=n==3" gives "big" and "n==3".
std::pair<std::string, std::string> splitAssignment(const std::string& text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) throw std::invalid_argument("'" + text + "' should read name=value");
    return {trim(text.substr(0, equals)), trim(text.substr(equals + 1))};
}

/// "1..4" or "a b c".
std::vector<std::string> loopValues(const std::string& text) {
    const std::size_t dots = text.find("..");
    if (dots == std::string::npos) return split(text);
    std::vector<std::string> values;
    // Counts up in steps of one from the first number, whole or not: "0.5..3" gives 0.5, 1.5 and
    // 2.5. A start beyond the end gives no values, and so an empty family.
    for (double n = toNumber(text.substr(0, dots)); n <= toNumber(text.substr(dots + 2)); ++n) {
        values.push_back(toText(n));
    }
    return values;
}

// A default gives way to a variable of that name in any scope around the element, which is how a
// q:let on a <use> overrides the q:default of its drawing. Values are filled in one after another,
// so "w=10; h={w*2}" makes h 20.
void bindVariables(const Node& source, Scope& scope) {
    for (const std::string& text : split(source.attributes.get("q:default"), ";")) {
        const auto [name, value] = splitAssignment(text);
        if (!scope.find(name)) scope.variables[name] = fillIn(value, scope);
    }
    for (const std::string& text : split(source.attributes.get("q:let"), ";")) {
        const auto [name, value] = splitAssignment(text);
        // The right side is worked out before the entry is made, so "x={x+1}" still reads the x of
        // an outer scope.
        scope.variables[name] = fillIn(value, scope);
    }
}

/// Folds a <use>'s position and an element's camera into its transform.
Matrix placement(Node& node) {
    Attributes& a = node.attributes;
    Matrix matrix = toMatrix(a.get("transform"));
    if (node.tag == "use") {
        // The position goes to the right of the transform, so it is applied first, inside the
        // element's own transform, as SVG has it. x and y are then removed, or they would stay on
        // the group that the <use> becomes.
        matrix = matrix * Matrix::translation({a.number("x"), a.number("y")});
        a.take("x");
        a.take("y");
    }
    if (a.has("q:camera")) {
        // The camera is x, y and zoom, and the point x, y lands in the middle of the room. With
        // the middle at 568, a camera at x 300 and zoom 2 moves a point at 310 to (310 - 300) * 2
        // + 568 = 588.
        const std::vector<double> camera = toNumbers(a.take("q:camera"), 3);
        matrix = matrix * Matrix::translation(RoomArea.centre()) * Matrix::scaling(camera[2], camera[2]) *
                 Matrix::translation({-camera[0], -camera[1]});
        // Layout goes by this mark, not by the camera, to treat the element as scenery.
        a.set("q:scenery", "");
    }
    if (matrix != Matrix{}) a.set("transform", toText(matrix));
    return matrix;
}

/// A shape's own opacity costs the rasteriser a whole extra surface; that of its paints costs nothing.
void foldOpacity(Attributes& a) {
    // With a filter the opacity has to stay, since it applies to the filter's result and not to
    // the paints that go in. Otherwise an opacity of 0.5 and a fill-opacity of 0.8 become a
    // fill-opacity of 0.4.
    if (!a.has("opacity") || a.has("filter")) return;
    const double opacity = toNumber(a.take("opacity"));
    for (const char* paint : {"fill-opacity", "stroke-opacity"})
        a.set(paint, toText(a.number(paint, 1) * opacity));
}

}  // namespace

Node Art::expand() {
    // The root skips expandFamily(), so a loop, condition or variable on it has no effect.
    // Formulas can read "still" to tell the moving picture, 0, from a single view, 1.
    Node root = expandElement(sources_.root(), {Scope{sources_.data(), nullptr, {{"still", "0"}}}});
    root.tag = "g";
    return root;
}

Node Art::expandView(const std::string& label, const Node& from) {
    for (const Node& view : sources_.root().children) {
        if (view.attributes.get("q:view") != label) continue;
        std::vector<Node> expanded;
        // A view may be a family, but its first member is the one returned; at(0) throws if q:if
        // has left none.
        expandFamily(view, {Scope{sources_.data(), nullptr, {{"still", "1"}}}}, expanded);
        return std::move(expanded.at(0));
    }
    from.fail("there is no view '" + label + "'");
}

const Node& Art::definition(const std::string& id, const Node& from) {
    // The entry found may be one that is still being expanded. It has its tag by then, which is
    // enough for checkValues() to judge it.
    if (const auto found = definitions_.find(id); found != definitions_.end()) return found->second;
    const Node& source = sources_.element(id, from);
    if (!listed(Definitions, source.tag)) from.fail("'" + id + "' is a drawing, not a paint, filter or mask");

    // It is entered first, so that a definition which leads back to itself is not expanded for ever.
    Node& entry = definitions_[id] = source.derive(source.tag);
    std::vector<Node> expanded;
    // The scope holds the level's data and no variables, because one expansion serves all who
    // refer to the id, wherever they stand.
    expandFamily(source, {Scope{sources_.data()}}, expanded);
    // A <use> has turned into a g by now, so it is refused here too.
    for (const Node& child : expanded.at(0).children) {
        if (source.tag == "clipPath" && child.tag == "g")
            child.fail("a clipping path can hold only plain shapes");
    }
    // The reference is still good after the insertions that expandFamily() may have caused, since
    // std::map does not move its elements.
    return entry = std::move(expanded.at(0));
}

void Art::expandFamily(const Node& source, const Context& context, std::vector<Node>& into) {
    if (context.depth > MaxNesting) source.fail("nested too deeply: does a drawing use itself?");
    source.blame([&] { expandLoops(source, split(source.attributes.get("q:for"), ";"), context, into); });
}

// Takes the first loop and recurses for the rest, so the first is the outermost: "r=1..2; c=1..3"
// gives six members, with c changing fastest.
void Art::expandLoops(const Node& source, std::span<const std::string> loops, const Context& context,
                      std::vector<Node>& into) {
    if (loops.empty()) return expandMember(source, context, into);

    const auto [nameList, valueList] = splitAssignment(loops.front());
    const std::vector<std::string> names = split(nameList, ",");
    int index = 0;
    // Values are filled in with the outer loops' variables in sight, so "r=1..3; c=1..{r}" gives 1
    // + 2 + 3 members.
    for (const std::string& tuple : loopValues(fillIn(valueList, context.scope))) {
        const std::vector<std::string> values = split(tuple, ",");
        if (values.size() != names.size()) source.fail("'" + tuple + "' does not fit '" + nameList + "'");
        Scope scope = context.scope.inner();
        // Counts from 1 in each loop, and an inner loop's index hides the outer one.
        scope.variables["index"] = toText(++index);
        for (std::size_t i = 0; i < names.size(); ++i) scope.variables[names[i]] = values[i];
        expandLoops(source, loops.subspan(1), {scope, context.vanish, context.depth}, into);
    }
}

void Art::expandMember(const Node& source, const Context& context, std::vector<Node>& into) {
    const auto add = [&](Scope scope) {
        // Variables come before the condition, so that q:if can use what q:let sets on the same
        // element.
        bindVariables(source, scope);
        // The condition is a bare formula without braces. The text "0" alone drops the element; an
        // empty result keeps it.
        if (evaluate(source.attributes.get("q:if", "1"), scope) == "0") return false;
        into.push_back(expandElement(source, {scope, context.vanish, context.depth}));
        return true;
    };
    if (!source.attributes.has("q:tween")) {
        add(context.scope.inner());
        return;
    }
    const std::vector<std::string> ends = split(fillIn(source.attributes.get("q:tween"), context.scope), "-");
    // Equal ends are refused as well, because t divides by their difference.
    if (ends.size() != 2 || toNumber(ends[0]) >= toNumber(ends[1]))
        source.fail("q:tween should read first-last");
    const double first = toNumber(ends[0]);
    const double last = toNumber(ends[1]);
    for (double frame = first; frame <= last; ++frame) {
        Scope scope = context.scope.inner();
        // For "5-9", frame 5 has t 0, frame 7 has 0.5 and frame 9 has 1.
        scope.variables = {{"frame", toText(frame)}, {"t", toText((frame - first) / (last - first))}};
        if (add(std::move(scope))) into.back().attributes.set("q:on", toText(frame));
    }
}

Node Art::expandElement(const Node& source, const Context& context) {
    // The id is left behind, since a drawing can be copied many times over. The q: attributes in
    // the same list have been used up by the calls that led here.
    Node node = source.derive(source.tag);
    node.text = fillIn(source.text, context.scope);
    for (const auto& [name, value] : source.attributes) {
        if (listed(" id q:for q:if q:let q:default q:tween ", name)) continue;
        node.attributes.set(name, fillIn(value, context.scope));
    }
    checkValues(node);

    Context inside{context.scope, context.vanish, context.depth + 1};
    const Matrix matrix = placement(node);
    if (node.attributes.has("q:vanish")) {
        const std::vector<double> at = toNumbers(node.attributes.take("q:vanish"), 2);
        // The point is already in the element's own coordinates, whereas an inherited one must go
        // back through the element's matrix: 568 becomes 468 inside a group that is moved right by
        // 100.
        inside.vanish = Point{at[0], at[1]};
    } else if (inside.vanish) {
        inside.vanish = matrix.inverse()(*inside.vanish);
    }
    if (node.attributes.has("q:window")) {
        // The added 0 is the corner radius when none is given. Four numbers become five words;
        // with five given, the sixth is ignored.
        const std::vector<std::string> v = split(node.attributes.take("q:window") + " 0");
        if (v.size() < 5) node.fail("q:window needs x, y, width and height");
        const Node frame =
            node.derive("rect", {{"x", v[0]}, {"y", v[1]}, {"width", v[2]}, {"height", v[3]}, {"rx", v[4]}});
        node.attributes.set("clip-path", clipTo(frame));
    }

    if (node.tag == "use") expandUse(node, inside);
    for (const Node& child : source.children) {
        if (listed(" defs xi:include ", child.tag) || listed(Definitions, child.tag)) continue;
        expandFamily(child, inside, node.children);
    }
    if (isShape(node)) return dress(std::move(node), inside.vanish);
    if (node.attributes.has("q:shade") || node.attributes.has("q:depth") || node.attributes.has("q:recess")) {
        node.fail("q:shade, q:depth and q:recess belong on a single shape");
    }
    return node;
}

void Art::expandUse(Node& node, const Context& context) {
    const std::string href = node.attributes.take("href");
    if (!href.starts_with('#')) node.fail("a <use> needs href=\"#id\"");
    const Node& drawing = sources_.element(href.substr(1), node);
    if (listed(Definitions, drawing.tag)) node.fail("'" + href + "' is a " + drawing.tag + ", not a drawing");
    node.tag = "g";
    // The drawing is expanded in the scope of the <use>, and so sees its variables and its
    // vanishing point.
    expandFamily(drawing, context, node.children);

    // The <use> and its drawing are one clip, and the <use> has the last word.
    if (node.children.size() != 1 || drawing.attributes.has("q:for") || drawing.tag == "text") return;
    // Walks a copy, since take() removes entries from the original.
    for (const auto& [name, value] : Attributes(node.children.front().attributes)) {
        if (!listed(ClipAttributes, name)) continue;
        node.children.front().attributes.take(name);
        if (!node.attributes.has(name)) node.attributes.set(name, value);
    }
}

void Art::checkValues(const Node& node) {
    for (const auto& [name, value] : node.attributes) {
        if (name.starts_with("q:")) continue;
        if (name == "href") {
            if (listed(Definitions, node.tag)) definition(value.substr(1), node);
        } else if (value.starts_with('#')) {
            toColour(value);
        } else if (name == "font-family" && std::ranges::find(stage::Faces, value) == stage::Faces.end()) {
            node.fail("the font '" + value + "' is not one that the set-up installs");
        }
        const std::string_view fitting = name == "filter"      ? " filter "
                                         : name == "mask"      ? " mask "
                                         : name == "clip-path" ? " clipPath "
                                                               : " linearGradient radialGradient pattern ";
        for (const std::string& id : references(value)) {
            // Looking up the kind also expands the definition and stores it. Attributes other than
            // filter, mask and clip-path must refer to a paint.
            const std::string& kind = definition(id, node).tag;
            if (!listed(fitting, kind))
                node.fail("'" + id + "' is a " + kind + ", which is no good as " + name);
        }
    }
}

/// Gives a shape the faces and the shading that it asks for.
Node Art::dress(Node shape, std::optional<Point> vanish) {
    const Rect box = Rect::around(outline(shape));
    for (const std::string& id : references(shape.attributes.get("stroke"))) {
        // Without gradientUnits a gradient is measured by the shape's box, and a line from 0,5 to
        // 90,5 has a box with no height.
        if (box.area() == 0 && !definition(id, shape).attributes.has("gradientUnits")) {
            shape.fail("a gradient on a level or upright line is not drawn: use a thin rect");
        }
    }
    if (!shape.attributes.has("q:shade") && !shape.attributes.has("q:depth") &&
        !shape.attributes.has("q:recess")) {
        foldOpacity(shape.attributes);
        return shape;
    }

    Node group = shape.derive("g");
    // Transform, opacity, filter and clip attributes move to the group, so that they act once on
    // the faces, the shape and the shading together.
    for (const auto& [name, value] : Attributes(shape.attributes)) {
        if (!listed(ShapeAttributes, name)) group.attributes.set(name, shape.attributes.take(name));
    }
    const std::string colour = group.attributes.get("q:sides", shape.attributes.get("fill"));
    if (!vanish && (group.attributes.has("q:depth") || group.attributes.has("q:recess"))) {
        shape.fail("perspective needs a q:vanish on some element around this one");
    }
    // Children are painted in order: outer faces lie under the shape and the shading goes on top.
    // A recess replaces the shape by its inner faces, clipped to its outline.
    if (group.attributes.has("q:depth")) {
        group.children = outerFaces(shape, colour, *vanish, group.attributes.number("q:depth"));
    }
    if (group.attributes.has("q:recess")) {
        Node& hollow = group.children.emplace_back(shape.derive("g", {{"clip-path", clipTo(shape)}}));
        hollow.children = innerFaces(shape, colour, *vanish, group.attributes.number("q:recess"));
    } else {
        group.children.push_back(shape);
    }
    for (const std::string& paint : split(group.attributes.get("q:shade"))) {
        Node& shading = group.children.emplace_back(shape);
        shading.attributes.set("fill", "url(#" + paint + ")");
        shading.attributes.set("stroke", "none");
        // These references were written after expandElement() had checked the shape, so their
        // definitions may not have been expanded yet.
        checkValues(shading);
    }
    return group;
}

std::string Art::clipTo(Node shape) {
    // Named after its geometry, so that a change elsewhere in the art leaves the bake's cache good for this.
    std::string geometry = shape.tag;
    for (const auto& [name, value] : shape.attributes) geometry += name + '=' + value;
    const std::string id = "window-" + std::to_string(std::hash<std::string>{}(geometry));
    // A second shape with the same tag and attributes gets the same id and replaces the entry with
    // its equal.
    Node& path = definitions_[id] = shape.derive("clipPath");
    path.children.push_back(std::move(shape));
    return "url(#" + id + ")";
}

}  // namespace bake
