/*
 * Sorts expanded art into a tree of clips, whose parts are sheets of drawn pieces, touch areas and
 * further clips, from the bottom up. visit() applies an element's frames and view, visitElement()
 * decides whether it becomes a clip, and visitContent() splits it into areas, pieces and children,
 * which go back to visit(). The Context carries frames, mode and setting downwards, mostly as
 * copies, so a change reaches an element's descendants but not its siblings. Bounds are kept in
 * pixels throughout, so that parts of different clips can be compared.
 */
#include "tools/bake/layout.h"

#include <algorithm>

namespace bake {
namespace {

using stage::FrameSet;

// Stands for an open end, as in "8-". visit() recognises it and does not take it for a frame
// count.
constexpr int LastFrame = 1000;
constexpr double FingerSize = 88;
/// The class of the clips that follow a room's flags by themselves.
constexpr const char* SceneryClass = "Scenery";

const Matrix StageToPixels = Matrix::scaling(stage::BakeScale, stage::BakeScale);

/// "1 3-5 8-".
FrameSet toFrames(const std::string& text) {
    // The example above gives the spans 1 to 1, 3 to 5 and 8 to LastFrame. An empty text gives no
    // spans, which shared() reads as no limit.
    FrameSet frames;
    for (const std::string& span : split(text)) {
        const std::vector<std::string> ends = split(span, "-");
        if (ends.empty()) throw std::invalid_argument("'" + text + "' is not a list of frames");
        frames.spans.push_back(
            {int(toNumber(ends.front())), span.ends_with('-') ? LastFrame : int(toNumber(ends.back()))});
    }
    return frames;
}

/// The frames that two sets share, if any.
std::optional<FrameSet> shared(const FrameSet& a, const FrameSet& b) {
    // A set without spans means all frames, while nullopt means that nothing is shared; callers
    // must keep the two apart. 1-5 and 4-8 share 4-5.
    if (a.spans.empty() || b.spans.empty()) return a.spans.empty() ? b : a;
    FrameSet both;
    for (const FrameSet::Span x : a.spans) {
        for (const FrameSet::Span y : b.spans) {
            const FrameSet::Span span{std::max(x.first, y.first), std::min(x.last, y.last)};
            if (span.first <= span.last) both.spans.push_back(span);
        }
    }
    return both.spans.empty() ? std::nullopt : std::optional(both);
}

bool isClip(const Node& node) {
    return std::ranges::any_of(node.attributes,
                               [](const auto& entry) { return listed(ClipAttributes, entry.first); });
}

/// Whether a group has to be taken apart, because of something in it that the rasteriser knows nothing of.
bool hasStructure(const Node& group) {
    // Looks at all levels below the group but not at the group itself.
    return std::ranges::any_of(group.children, [](const Node& child) {
        const auto has = [&](const char* name) { return child.attributes.has(name); };
        return isClip(child) || has("q:on") || has("q:hit") || has("q:quad") || has("q:light") ||
               child.tag == "image" || hasStructure(child);
    });
}

/// Whether a clip shows while no flag is set.
bool showsAtFirst(const Attributes& a) {
    // With q:when the flags alone decide, and q:hidden and q:alpha are ignored. "!a !b" shows at
    // first, "!a b" does not.
    if (!a.has("q:when")) return !a.has("q:hidden") && a.number("q:alpha", 1) > 0;
    return std::ranges::all_of(split(a.get("q:when")),
                               [](const std::string& flag) { return flag.starts_with('!'); });
}

/// The only frames of a piece of scenery that can ever show.
FrameSet reachableFrames(const Attributes& a) {
    // A clip that plays can reach any frame, which the empty set expresses. Otherwise it is frame
    // 1 and those its rules name: "door:3 lamp:5" gives "1 3 5".
    if (a.has("q:play")) return {};
    std::string frames = "1";
    for (const std::string& rule : split(a.get("q:follow"))) {
        if (rule.find(':') == std::string::npos)
            throw std::invalid_argument("'" + rule + "' should read flag:frame");
        frames += ' ' + rule.substr(rule.find(':') + 1);
    }
    return toFrames(frames);
}

ClipPlan* clipOf(const Part& part) {
    const auto* clip = std::get_if<std::unique_ptr<ClipPlan>>(&part.content);
    return clip ? clip->get() : nullptr;
}

/// Whether a piece has to stay above a part.
bool holdsUp(const Part& part, const ClipPlan& owner, const Piece& piece) {
    // A moving clip may come to lie anywhere, so nothing may sink past it, whatever its present
    // bounds.
    if (const ClipPlan* clip = clipOf(part)) return clip->moves || clip->bounds.overlaps(piece.bounds);
    if (const auto* area = std::get_if<stage::Area>(&part.content)) {
        return owner.toPixels(Rect::around(area->outline)).overlaps(piece.bounds);
    }
    const Sheet& sheet = std::get<Sheet>(part.content);
    // The sheet's own bounds are a quick first test; they may overlap where no piece does. Lights
    // do not count, since shine() gives each sheet its own copy, and passing that leaves the
    // piece's look as it was.
    return sheet.bounds.overlaps(piece.bounds) && std::ranges::any_of(sheet.pieces, [&](const Piece& under) {
               return !under.light && under.bounds.overlaps(piece.bounds);
           });
}

/// A sheet that is mostly empty takes longer to decode than two small ones.
bool worthJoining(const Sheet& sheet, const Piece& piece) {
    // In square pixels. Two squares of 100 with a gap of 50 make 25000, well within 20000 + 40000,
    // and join; with a gap of 1000 they make 120000 and stay apart.
    constexpr double Slack = 200 * 200;
    Rect joined = sheet.bounds;
    joined.add(piece.bounds);
    return joined.area() <= sheet.bounds.area() + piece.bounds.area() + Slack;
}

/// Tinting each sheet under a light gives the same picture as tinting them all at once, at no cost in play.
void shine(const Piece& light, ClipPlan& clip, std::size_t from) {
    // Goes into clips from their first part, but in the outer clip starts at the given one, so
    // that earlier views stay unlit. Sheets added later do not get the light, which makes the
    // order of elements matter.
    for (std::size_t i = from; i < clip.parts.size(); ++i) {
        if (ClipPlan* inner = clipOf(clip.parts[i])) shine(light, *inner, 0);
        auto* sheet = std::get_if<Sheet>(&clip.parts[i].content);
        if (sheet && sheet->bounds.overlaps(light.bounds)) sheet->pieces.push_back(light);
    }
}

stage::TextField toField(const Node& text, const Attributes& style) {
    if (text.tag != "text") text.fail("q:field belongs on a <text>");
    const std::string anchor = style.get("text-anchor");
    const auto face = std::ranges::find(stage::Faces, style.get("font-family", stage::Faces[0]));
    return {.text = text.children.empty() ? "" : text.children.front().text,
            .size = style.number("font-size", 16),
            .anchor = anchor == "middle" ? 0.5 : double(anchor == "end"),
            .colour = toColour(style.get("fill", "#000")),
            .face = int(face - stage::Faces.begin())};
}

}  // namespace

Layout::Layout(const std::filesystem::path& file) {
    // Contexts keep pointers to this art while addPictureOfView() appends more, so arts_ must not
    // move its elements when it grows.
    Art& art = arts_.emplace_back(file);
    const Node& picture = nodes_.emplace_back(art.sources().root().blame([&] { return art.expand(); }));
    frameRate_ = int(picture.blame([&] { return picture.attributes.number("q:rate", 24); }));
    root_.symbol.className = picture.attributes.get("q:class");
    root_.symbol.plays = picture.attributes.has("q:play");
    root_.toPixels = StageToPixels;
    // Goes straight to visitContent(), because the picture is root_ itself and its q:class must
    // not make a second clip inside it.
    visitContent(picture, {.setting = {.art = &art, .toPixels = StageToPixels}, .clip = &root_});
}

std::vector<std::string> Layout::files() const {
    std::vector<std::string> all;
    for (const Art& art : arts_)
        all.insert(all.end(), art.sources().files().begin(), art.sources().files().end());
    return all;
}

void Layout::visit(const Node& node, Context context) {
    const Attributes& a = node.attributes;
    if (a.has("q:on")) {
        const FrameSet on = toFrames(a.get("q:on"));
        // Frozen content has no timeline: it is kept if it shows on that one frame, and the frames
        // are not narrowed.
        if (context.frozen) {
            if (!on.contains(*context.frozen)) return;
        } else {
            int& count = context.clip->symbol.frameCount;
            for (const FrameSet::Span span : on.spans) {
                // The clip must be long enough to reach the frames named here: "3-5" asks for 5,
                // while the open "8-" asks for 8.
                count = std::max(count, span.last == LastFrame ? span.first : span.last);
            }
            // Nested q:on attributes narrow each other, and an element left without a frame is
            // dropped.
            const std::optional<FrameSet> frames = shared(context.frames, on);
            if (!frames) return;
            context.frames = *frames;
        }
    }
    if (a.has("q:view") && context.mode != Mode::Still) beginView(node, context);
    // A q:whole clip moves in play, so parts now out of sight may come into view and must not be
    // cut off.
    if (a.has("q:whole") && context.mode == Mode::Live) context.setting.visible = Setting{}.visible;
    context.through |= a.has("q:through");
    context.light |= a.has("q:light") && context.mode != Mode::Still;

    if (a.has("q:scenery") && context.mode != Mode::Still) return visitScenery(node, std::move(context));
    visitElement(node, context);
}

void Layout::beginView(const Node& node, Context& context) {
    if (context.clip != &root_) node.fail("a view cannot stand inside a clip");
    // Each view takes the next frame of the root clip, and the context passed in is narrowed to
    // that frame.
    root_.symbol.frameCount = ++views_;
    const std::string label = node.attributes.get("q:view");
    if (!label.empty() && !root_.symbol.labels.emplace(label, views_).second)
        node.fail("a second view '" + label + "'");
    context.frames = {{{views_, views_}}};
    // Pieces of this view cannot sink below this point into sheets of an earlier view.
    context.floor = root_.parts.size();
    context.setting.visible = context.setting.visible.within(StageToPixels(stage::Screen));
}

void Layout::visitScenery(const Node& node, Context context) {
    // An entry reads name:newName:newClass, the last two optional. visitElement() takes out each
    // entry as it meets the clip, so whatever remains afterwards matched nothing and is an error.
    std::map<std::string, std::vector<std::string>> live;
    for (const std::string& entry : split(node.attributes.get("q:live"))) {
        const std::vector<std::string> words = split(entry, ":");
        live[words.at(0)] = words;
    }
    // The bar hides the rest of the screen.
    if (context.clip == &root_)
        context.setting.visible = context.setting.visible.within(StageToPixels(RoomArea.grown(2)));
    context.mode = Mode::Scenery;
    context.live = &live;
    visitElement(node, context);
    if (!live.empty())
        node.fail("q:live names '" + live.begin()->first + "', which the scenery does not hold");
}

/// Decides whether an element becomes a clip, and which.
void Layout::visitElement(const Node& node, const Context& context) {
    if (!isClip(node)) return visitContent(node, context);

    Attributes attributes = node.attributes;
    Context inside = context;
    if (context.mode == Mode::Scenery) {
        // The entry is used up by the first clip of that name; another of the same name stays
        // scenery. What lies inside the live clip is live too.
        if (const auto entry = context.live->extract(attributes.get("q:name"))) {
            const std::vector<std::string>& words = entry.mapped();
            if (words.size() > 1) attributes.set("q:name", words[1]);
            if (words.size() > 2) attributes.set("q:class", words[2]);
            inside.mode = Mode::Live;
        }
    }
    if (inside.mode == Mode::Live) return addClip(node, attributes, inside);

    if (inside.mode == Mode::Scenery && (attributes.has("q:when") || attributes.has("q:follow"))) {
        // A follower without q:when that is hidden at first has no flag to bring it out, so it is
        // left out.
        if (!attributes.has("q:when") && !showsAtFirst(attributes)) return;
        // The name and class have to go, since addClip() recognises self-running scenery by their
        // absence.
        for (const char* name : {"q:name", "q:class", "q:hidden", "q:alpha", "q:touch"})
            attributes.take(name);
        addClip(node, attributes, inside);
    } else if (showsAtFirst(attributes) && !attributes.has("q:field")) {
        // Any other clip is flattened into its surroundings as it looks on its first frame. Hidden
        // clips and text fields leave nothing behind.
        inside.frozen = 1;
        visitContent(node, inside);
    }
}

void Layout::addClip(const Node& node, const Attributes& a, const Context& context) {
    auto clip = std::make_unique<ClipPlan>();
    clip->toPixels = context.setting.enter(node).toPixels;
    clip->touch = a.has("q:touch") ? a.number("q:touch", FingerSize) : 0;
    clip->moves = a.has("q:whole");
    clip->symbol = {.className = a.get("q:class"),
                    .frameCount = int(a.number("q:frames", 1)),
                    .plays = a.has("q:play"),
                    .frameRate = int(a.number("q:rate", 0))};
    for (const double frame : toNumbers(a.get("q:stop"))) clip->symbol.stops.push_back(int(frame));

    Context inside = context;
    // Inside the clip a new timeline and a new list of parts begin, so floor, frames and frozen
    // start afresh. "through" is cleared because the clip's placement carries it.
    inside.clip = clip.get();
    inside.floor = 0;
    inside.frames = toFrames(a.get("q:only"));
    inside.frozen.reset();
    inside.through = false;
    if (!a.has("q:name") && !a.has("q:class") && (a.has("q:when") || a.has("q:follow"))) {
        clip->symbol.className = SceneryClass;
        clip->symbol.notes = {{"when", a.get("q:when")}, {"follow", a.get("q:follow")}};
        // Art on other frames is then dropped by visit(): with "door:3", a child on frame 2 is not
        // kept.
        if (a.has("q:follow")) inside.frames = reachableFrames(a);
    }
    if (a.has("q:field")) {
        clip->symbol.field = toField(node, context.setting.enter(node).style);
        // The position of the text becomes the clip's origin.
        clip->toPixels = clip->toPixels * Matrix::translation({a.number("x"), a.number("y")});
        clip->moves = true;  // Its size is not known until it is played.
    } else {
        visitContent(node, inside);
    }
    clip->placement = {.name = a.get("q:name"),
                       .matrix = context.clip->toPixels.inverse() * clip->toPixels,
                       .alpha = a.number("q:alpha", 1),
                       .hidden = a.has("q:hidden"),
                       .through = context.through};
    // Scenery that came out empty has nothing to show, whereas an empty live clip is kept.
    if (clip->parts.empty() && context.mode == Mode::Scenery) return;

    for (const Part& part : context.clip->parts) {
        const ClipPlan* sibling = clipOf(part);
        // Instances may share a name if their frames never meet, such as 1-3 and 4-6.
        if (sibling && a.has("q:name") && sibling->placement.name == a.get("q:name") &&
            shared(part.frames, context.frames)) {
            node.fail("a second instance named '" + a.get("q:name") + "' on the same frame");
        }
    }
    context.clip->bounds.add(clip->bounds);
    context.clip->parts.push_back({context.frames, std::move(clip)});
}

void Layout::visitContent(const Node& node, const Context& context) {
    const Attributes& a = node.attributes;
    if (a.has("q:hit")) {
        if (context.mode != Mode::Live) return;
        const Matrix toPixels = context.setting.enter(node).toPixels;
        stage::Area area{outline(node)};
        context.clip->bounds.add(toPixels(Rect::around(area.outline)));
        // The outline goes to pixels first and then into the coordinates of the clip that owns the
        // area.
        for (Point& p : area.outline) p = (context.clip->toPixels.inverse() * toPixels)(p);
        context.clip->parts.push_back({context.frames, std::move(area)});
        return;
    }
    if (node.tag == "image") return addPictureOfView(node, context);

    const bool sealed = a.has("filter") || a.has("mask") || a.has("q:quad");
    // Such a group is drawn in one go, so nothing inside may need a part of its own.
    if (sealed && hasStructure(node)) {
        node.fail("a filter, mask or q:quad cannot lie over clips, frames, areas, lights or another q:quad");
    }
    // A group with opacity is drawn whole if it can be, so that overlapping children fade as one.
    // With structure inside it has to be taken apart all the same.
    if (node.tag != "g" || sealed || (a.has("opacity") && !hasStructure(node)))
        return addPiece(node, context);

    Context inside = context;
    inside.setting = context.setting.enter(node);
    for (const Node& child : node.children) child.blame([&] { visit(child, inside); });
}

void Layout::addPiece(const Node& node, const Context& context) {
    Piece piece(node, context.setting);
    if (piece.bounds.area() == 0) return;
    ClipPlan& clip = *context.clip;
    if (context.light) {
        piece.light = true;
        // A light gets no sheet of its own; it is copied into those already lying below it.
        return shine(piece, clip, context.floor);
    }

    // The piece sinks to the lowest fitting sheet that it can reach without passing anything that it
    // overlaps.
    Sheet* home = nullptr;
    // The search runs from the top down to the floor and keeps the lowest fit. A sheet is tried
    // before it can stop the search, because a piece may join a sheet that it overlaps: it is
    // drawn last there and so stays on top.
    for (std::size_t i = clip.parts.size(); i-- > context.floor;) {
        Part& part = clip.parts[i];
        auto* sheet = std::get_if<Sheet>(&part.content);
        // A view's backdrop will fill the screen in the end, however sparse it is so far.
        const bool backdrop = &clip == &root_ && i == context.floor;
        // The frames must be equal, not just overlap, since a sheet appears and vanishes as a
        // whole.
        if (sheet && part.frames == context.frames && sheet->through == context.through &&
            (backdrop || worthJoining(*sheet, piece))) {
            home = sheet;
        }
        // Parts that never show on the same frame cannot cover each other, so the piece may pass
        // them.
        if (shared(part.frames, context.frames) && holdsUp(part, clip, piece)) break;
    }
    if (!home) {
        home = &std::get<Sheet>(
            clip.parts.emplace_back(Part{context.frames, Sheet{.through = context.through}}).content);
    }
    home->bounds.add(piece.bounds);
    clip.bounds.add(piece.bounds);
    home->pieces.push_back(std::move(piece));
}

/// An <image> shows a view of another pack, with the left part of its stage scaled to the image's height.
void Layout::addPictureOfView(const Node& image, Context context) {
    const Attributes& a = image.attributes;
    const std::vector<std::string> href = split(a.get("href"), "#");
    if (href.size() != 2) image.fail("an <image> needs href=\"file.svg#view\"");
    // The path is relative to the file that holds the image, not to the working directory.
    const auto file = std::filesystem::path(*image.file).parent_path() / href[0];
    if (!exists(file)) image.fail("there is no file " + file.string());

    Art& art = arts_.emplace_back(file);
    const double scale = a.number("height") / stage::Height;
    const Matrix toPixels =
        context.setting.enter(image).toPixels * Matrix::translation({a.number("x"), a.number("y")});
    const Rect frame = toPixels(Rect::sized(0, 0, a.number("width"), a.number("height")));
    // Both arts are in play here: the new setting draws from the other pack, but what is visible
    // is still limited by the setting around the image.
    context.setting = {.art = &art,
                       .toPixels = toPixels * Matrix::scaling(scale, scale),
                       .visible = frame.within(context.setting.visible)};
    // Kept in nodes_ so that it outlives this call.
    Node& window = nodes_.emplace_back(image.derive("g"));
    // The window is measured in the other pack's units: at a scale of 0.5, an image 300 wide shows
    // the left 600 of its stage. The clipping path is defined in that pack's art, where the new
    // setting looks for it.
    window.attributes.set("clip-path",
                          art.clipTo(image.derive("rect", {{"width", toText(a.number("width") / scale)},
                                                           {"height", toText(stage::Height)}})));
    window.children.push_back(art.expandView(href[1], image));
    // Still mode flattens the view: its clips become plain art of their first frame, its touch
    // areas are dropped and its lights are drawn as ordinary pieces.
    context.mode = Mode::Still;
    context.frozen = 1;
    visitContent(window, context);
}

}  // namespace bake
