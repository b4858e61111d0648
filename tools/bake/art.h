#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/bake/shape.h"
#include "tools/bake/sources.h"

namespace bake {

/// The attributes that make an element a clip, or speak of the clip that it is.
inline constexpr std::string_view ClipAttributes =
    " q:name q:class q:frames q:only q:play q:stop q:hidden q:alpha q:touch q:field q:when q:follow ";

/// The part of the stage that a room fills, and so what a camera shows.
inline constexpr Rect RoomArea{0, 0, 1136, stage::Height};

/// The art of one pack with all shorthand written out: no <use>, no formula, no family, no tween.
class Art {
public:
    explicit Art(const std::filesystem::path& file) : sources_(file) {}

    const Sources& sources() const { return sources_; }

    /// The whole picture, as one group.
    Node expand();
    /// One view of the picture.
    Node expandView(const std::string& label, const Node& from);
    /// A gradient, pattern, filter, mask or clipping path.
    const Node& definition(const std::string& id, const Node& from);
    /// Defines a clipping path, and returns the value that refers to it.
    std::string clipTo(Node shape);

private:
    /// What an element is told by those around it.
    struct Context {
        const Scope& scope;
        std::optional<Point> vanish;  ///< In the element's parent's coordinates.
        int depth = 0;
    };

    void expandFamily(const Node& source, const Context& context, std::vector<Node>& into);
    void expandLoops(const Node& source, std::span<const std::string> loops, const Context& context,
                     std::vector<Node>& into);
    void expandMember(const Node& source, const Context& context, std::vector<Node>& into);
    Node expandElement(const Node& source, const Context& context);
    void expandUse(Node& node, const Context& context);
    void checkValues(const Node& node);
    Node dress(Node shape, std::optional<Point> vanish);

    Sources sources_;
    std::map<std::string, Node> definitions_;
};

}  // namespace bake
