/*
 * Reads an SVG file and what it includes into trees of Node, checking tags and attributes against
 * the lists below. load() parses a file, Reader converts it, and index() then records the ids and
 * calls load() again for each include. A Node points to its file's name in files_, and ids_ points
 * into documents_. Both are deques that grow only at the end, so these addresses stay valid.
 */
#include "tools/bake/sources.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

namespace bake {
namespace {

// The rasteriser passes over what it does not know without a word, so only what is known to work gets in.
constexpr std::string_view Tags =
    " svg xi:include defs g use image rect path circle ellipse line polygon polyline text tspan "
    "linearGradient"
    " radialGradient stop pattern clipPath mask filter feBlend feColorMatrix feComponentTransfer feFuncR "
    "feFuncG"
    " feFuncB feFuncA feComposite feDisplacementMap feFlood feGaussianBlur feMerge feMergeNode feMorphology"
    " feOffset feTurbulence feDiffuseLighting feSpecularLighting feDistantLight ";

// A name that is neither here nor an editor's own fails. style and xlink:href need no entry, as
// addAttribute() rewrites them before it looks here.
constexpr std::string_view Names =
    " id href x y width height rx ry cx cy r fx fy x1 y1 x2 y2 dx dy d points transform viewBox opacity "
    "color fill"
    " fill-opacity fill-rule stroke stroke-width stroke-opacity stroke-linecap stroke-linejoin "
    "stroke-miterlimit"
    " stroke-dasharray stroke-dashoffset paint-order clip-path clip-rule mask maskUnits maskContentUnits "
    "filter"
    " font-family font-size font-weight font-style letter-spacing text-anchor offset stop-color stop-opacity"
    " gradientUnits gradientTransform spreadMethod patternUnits patternTransform in in2 result mode type "
    "values"
    " tableValues slope intercept amplitude exponent operator k1 k2 k3 k4 scale xChannelSelector"
    " yChannelSelector flood-color flood-opacity stdDeviation radius baseFrequency numOctaves seed "
    "stitchTiles"
    " surfaceScale diffuseConstant specularConstant specularExponent lighting-color azimuth elevation"
    " q:rate q:view q:name q:class q:frames q:only q:on q:tween q:play q:stop q:hidden q:alpha q:through "
    "q:hit q:touch"
    " q:field q:when q:follow q:camera q:scenery q:live q:whole q:light q:for q:if q:let q:default q:window"
    " q:shade q:vanish q:depth q:recess q:sides q:quad ";

/// Vector editors keep their own notes in namespaces of their own.
bool editorsOwn(std::string_view name) {
    // Asked of tags and attributes alike. Any prefix but q: and xi: counts, so xlink:href has to
    // be renamed before this is asked.
    return name.starts_with("xmlns") || name == "version" ||
           (name.find(':') != std::string_view::npos && !name.starts_with("q:") && !name.starts_with("xi:"));
}

class Reader {
public:
    Reader(const std::string& file, const std::string& text) : file_(file) {
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
            lineEnds_.push_back(std::ptrdiff_t(at));
        }
    }

    Node at(std::ptrdiff_t offset) const {
        return {.file = &file_,
                .line = int(std::ranges::lower_bound(lineEnds_, offset) - lineEnds_.begin()) + 1};
    }

    Node convert(const pugi::xml_node& element) const {
        Node node = at(element.offset_debug());
        node.tag = element.name();
        if (element.type() != pugi::node_element) {
            node.text = element.value();
            return node;
        }
        if (!listed(Tags, node.tag)) node.fail("<" + node.tag + "> is not supported and would be dropped");
        for (const pugi::xml_attribute& attribute : element.attributes()) {
            addAttribute(node, attribute.name(), attribute.value());
        }
        for (const pugi::xml_node& child : element.children()) {
            // Skipped before convert(), which would reject their tags.
            if (listed(" title desc metadata ", child.name()) || editorsOwn(child.name())) continue;
            node.children.push_back(convert(child));
            // By default pugixml drops comments and blank text, so a child without a tag is real
            // text, which only text and tspan may hold.
            if (node.children.back().tag.empty() && !listed(" text tspan ", node.tag))
                node.fail("stray text");
        }
        return node;
    }

private:
    static void addAttribute(Node& node, const std::string& name, const std::string& value) {
        if (name == "xlink:href") return addAttribute(node, "href", value);
        if (name == "style") {
            // Each rule of a style becomes an attribute and meets the same checks: a fill in both
            // places fails as given twice.
            for (const std::string& rule : split(value, ";")) {
                const std::size_t colon = rule.find(':');
                addAttribute(node, trim(rule.substr(0, colon)), trim(rule.substr(colon + 1)));
            }
        } else if (!editorsOwn(name)) {
            if (!listed(Names, name)) node.fail("the attribute '" + name + "' is not supported");
            if (node.attributes.has(name)) node.fail("the attribute '" + name + "' is given twice");
            node.attributes.set(name, value);
        }
    }

    const std::string& file_;
    std::vector<std::ptrdiff_t> lineEnds_;
};

}  // namespace

std::string readFile(const std::filesystem::path& file) {
    // Binary keeps each byte in place, so the offsets that the parser reports match the text.
    const std::ifstream stream(file, std::ios::binary);
    if (!stream) throw SourceError(file.string() + ": cannot be read");
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

Sources::Sources(const std::filesystem::path& file) {
    load(file);
    loadData(file.parent_path() / "data.json");
}

void Sources::load(const std::filesystem::path& file) {
    // The name is noted before the file is parsed, so files that include each other, or one
    // included twice, are read once. The normal form lets "a/../b.svg" match "b.svg".
    if (std::ranges::count(files_, file.lexically_normal().string()) > 0) return;
    const std::string& name = files_.emplace_back(file.lexically_normal().string());
    const std::string text = readFile(file);
    const Reader reader(name, text);

    pugi::xml_document xml;
    if (const pugi::xml_parse_result parsed = xml.load_buffer(text.data(), text.size()); !parsed) {
        reader.at(parsed.offset).fail(parsed.description());
    }
    // Stored before its includes are followed, which makes the first file documents_.front() and
    // so the root(). Indexing has to use the stored tree, since ids_ keeps addresses within it.
    index(documents_.emplace_back(reader.convert(xml.document_element())));
}

void Sources::index(const Node& node) {
    if (node.tag == "xi:include") {
        // An href counts from the folder of the file that holds it, not from the working
        // directory.
        const auto file = std::filesystem::path(*node.file).parent_path() / node.attributes.get("href");
        if (!is_regular_file(file)) node.fail("there is no file " + file.string());
        load(file);
    }
    if (const std::string* id = node.attributes.find("id")) {
        // emplace() leaves an existing entry alone, so the message can name the first holder.
        const auto [entry, fresh] = ids_.emplace(*id, &node);
        const Node& first = *entry->second;
        if (!fresh)
            node.fail("the id '" + *id + "' is taken at " + *first.file + ':' + std::to_string(first.line));
    }
    for (const Node& child : node.children) index(child);
}

void Sources::loadData(const std::filesystem::path& file) {
    // The data is optional: without it data_ keeps its defaults and files() does not list it.
    if (!exists(file)) return;
    files_.push_back(file.lexically_normal().string());
    try {
        data_ =
            nlohmann::json::parse(readFile(file), nullptr, true, /*ignore_comments=*/true).get<LevelData>();
    } catch (const nlohmann::json::exception& error) {
        throw SourceError(file.string() + ": " + error.what());
    }
}

const Node& Sources::element(const std::string& id, const Node& from) const {
    const auto found = ids_.find(id);
    // `from` serves only to tell where the bad reference stands.
    if (found == ids_.end()) from.fail("nothing has the id '" + id + "'");
    return *found->second;
}

}  // namespace bake
