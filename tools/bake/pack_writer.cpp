/*
 * Turns a Layout into the bytes of one zip archive: a JSON manifest followed by numbered WebP
 * pictures. PackWriter first walks the clip tree with order, which hands the sheets to the
 * painter; after finish, addSymbol walks it again, fetches the paintings and builds the JSON from
 * the inner clips outwards. Equal symbols and equal pictures are stored once and referred to by
 * index. A last walk, visit, reads the finished JSON to settle the order of the pictures, and
 * archive packs the files.
 */
#include "tools/bake/pack_writer.h"

#include <zip.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace bake {
namespace {

using Json = nlohmann::json;

// Symbols are compared by their JSON text, so rounding noise or a -0.0 would keep equal ones
// apart.
double tidy(double value) {
    return std::round(value * 1e6) / 1e6 + 0.0;
}

Json toJson(const Matrix& m) {
    return {tidy(m.a), tidy(m.b), tidy(m.c), tidy(m.d), tidy(m.x), tidy(m.y)};
}

Json toJson(const stage::Area& area) {
    Json item{{"area", Json::array()}};
    for (const Point p : area.outline) item["area"].push_back({tidy(p.x), tidy(p.y)});
    if (area.padding) item["padding"] = true;
    return item;
}

/// Everything that a clip's solid paint spans, made large enough for a finger.
stage::Area touchArea(const ClipPlan& clip, const Rect& solid) {
    // Works in pixels and goes back to the clip's own units at the end, so toPixels must have an
    // inverse. With a least side of 40, a solid box of 10 by 80 grows to 40 by 80 about the same
    // centre.
    const double least = clip.touch * stage::BakeScale;
    const Point half = Point{std::max(solid.width(), least), std::max(solid.height(), least)} * 0.5;
    stage::Area area{.padding = true};
    for (const Point corner : {half * -1, Point{half.x, -half.y}, half, Point{-half.x, half.y}}) {
        area.outline.push_back(clip.toPixels.inverse()(solid.centre() + corner));
    }
    return area;
}

// One writer serves one pack: its tables only grow, and write moves the pictures out of them.
class PackWriter {
public:
    explicit PackWriter(Painter& painter) : painter_(painter) {}

    std::string write(const Layout& layout) {
        // These steps can't change places: addSymbol looks up each sheet in orders_ and needs the
        // size, offset and solid box of its finished painting.
        order(layout.root());
        painter_.finish();
        Rect solid;
        const std::size_t root = addSymbol(layout.root(), solid);
        // The manifest first, and then the pictures as the pack first shows them, so that a pack read as it
        // streams in can show its first screen long before the rest has come.
        const Json manifest{{"format", stage::Pack::Format},
                            {"frameRate", layout.frameRate()},
                            {"data", layout.data()},
                            {"images", images_},
                            {"symbols", symbols_}};
        Files files;
        files.emplace_back("manifest.json", manifest.dump());
        // Guards the move below: a picture added a second time would go into the archive empty.
        std::vector<bool> placed(pictures_.size());
        const auto add = [&](std::size_t image) {
            if (!placed[image])
                files.emplace_back(std::to_string(image) + ".webp", std::move(pictures_[image]));
            placed[image] = true;
        };
        std::vector<bool> visited(symbols_.size());
        visit(root, visited, add);
        // Picks up pictures that the walk never met, such as those of an item whose spans lie
        // outside its symbol's frames. The manifest lists them, so they need their files.
        for (std::size_t image = 0; image < pictures_.size(); ++image) add(image);
        return archive(files);
    }

private:
    /// Hands `add` the pictures of a symbol and of all it places, frame by frame.
    template <typename Add>
    void visit(std::size_t index, std::vector<bool>& visited, const Add& add) const {
        // A symbol counts where it is first met, and is then walked through all its frames before
        // the next item of its parent.
        if (visited[index]) return;
        visited[index] = true;
        const Json& symbol = symbols_[index];
        for (int frame = 1; frame <= symbol["frames"].get<int>(); ++frame) {
            for (const Json& item : symbol["items"]) {
                const auto on = [frame](const Json& span) {
                    return span[0].get<int>() <= frame && frame <= span[1].get<int>();
                };
                // Frames count from 1 and spans include both ends, so [3, 5] covers 3, 4 and 5. An
                // item without "on" shows in every frame.
                if (item.contains("on") && std::none_of(item["on"].begin(), item["on"].end(), on)) continue;
                if (item.contains("image")) add(item["image"].get<std::size_t>());
                if (item.contains("symbol")) visit(item["symbol"].get<std::size_t>(), visited, add);
            }
        }
    }

    void order(const ClipPlan& clip) {
        for (const Part& part : clip.parts) {
            if (const auto* inner = std::get_if<std::unique_ptr<ClipPlan>>(&part.content)) order(**inner);
            if (const auto* sheet = std::get_if<Sheet>(&part.content)) {
                const Rect box = wholePixels(sheet->bounds);
                // A sheet must hold at least one piece; the first lends its place in the source to
                // errors about the whole sheet.
                const Node& first = *sheet->pieces.front().node;
                if (std::max(box.width(), box.height()) > stage::Pack::MaxImageSide)
                    first.fail("too large to bake");
                // Keyed by the sheet's address, so the layout must stay where it is until
                // addSymbol has looked the order up.
                orders_[sheet] = painter_.order(first.blame([&] { return Recipe(sheet->pieces, box); }));
            }
        }
    }

    /// Returns the symbol's index, and adds the box around its solid pixels to `solid`.
    std::size_t addSymbol(const ClipPlan& clip, Rect& solid) {
        // Boxes here are in pixels, and an inner clip's box joins its parent's unconverted, so the
        // toPixels of all clips must lead to the same pixel grid.
        Json items = Json::array();
        Rect own;
        for (const Part& part : clip.parts) {
            Json item =
                std::visit([&](const auto& content) { return toItem(content, clip, own); }, part.content);
            if (item.is_null()) continue;
            for (const auto [first, last] : part.frames.spans) item["on"].push_back({first, last});
            items.push_back(std::move(item));
        }
        // Items run from bottom to top, so the touch area goes in first and lies beneath the art.
        // Only the ungrown box is passed on, so a small clip's enlarged area doesn't swell its
        // parent's.
        if (clip.touch > 0 && !own.empty()) items.insert(items.begin(), toJson(touchArea(clip, own)));
        solid.add(own);

        const stage::Symbol& s = clip.symbol;
        Json symbol{{"frames", s.frameCount}, {"items", std::move(items)}};
        if (!s.className.empty()) symbol["class"] = s.className;
        if (!s.labels.empty()) symbol["labels"] = s.labels;
        if (!s.notes.empty()) symbol["notes"] = s.notes;
        if (!s.stops.empty()) symbol["stops"] = s.stops;
        if (s.plays) symbol["plays"] = true;
        if (s.frameRate > 0) symbol["rate"] = s.frameRate;
        if (const auto& f = s.field) {
            symbol["field"] = {
                {"text", f->text}, {"size", f->size}, {"anchor", f->anchor}, {"colour", f->colour}};
            if (f->face != 0) symbol["field"]["face"] = f->face;
        }
        // Name, matrix and alpha sit on the placing item, so clips that differ only in those share
        // a symbol. Inner symbols are added before this one, so items refer only to lower indexes
        // and visit can't go round in circles.
        const auto [entry, fresh] = symbolIndexes_.emplace(symbol.dump(), symbols_.size());
        if (fresh) symbols_.push_back(std::move(symbol));
        return entry->second;
    }

    Json toItem(const stage::Area& area, const ClipPlan& clip, Rect& solid) {
        // A clip that is nothing but an area has only that to be grown from.
        if (clip.parts.size() == 1 && clip.touch > 0) solid.add(clip.toPixels(Rect::around(area.outline)));
        return toJson(area);
    }

    Json toItem(const std::unique_ptr<ClipPlan>& inner, const ClipPlan&, Rect& solid) {
        const stage::Placement& placement = inner->placement;
        Json item{{"symbol", addSymbol(*inner, solid)}, {"matrix", toJson(placement.matrix)}};
        if (!placement.name.empty()) item["name"] = placement.name;
        if (placement.alpha != 1) item["alpha"] = placement.alpha;
        if (placement.hidden) item["hidden"] = true;
        if (placement.through) item["through"] = true;
        return item;
    }

    Json toItem(const Sheet& sheet, const ClipPlan& clip, Rect& solid) {
        const Painting& painting = painter_.painting(orders_.at(&sheet));
        // A sheet that painted to nothing becomes null, and addSymbol leaves it out.
        if (painting.image.width == 0) return nullptr;
        const Rect box = wholePixels(sheet.bounds);
        // The box must be computed as in order, since the offset counts from its corner: a corner
        // at (12, 30) and an offset of (3, 0) put the picture at (15, 30).
        const Matrix toPixels = Matrix::translation(Point{box.left, box.top} + painting.offset);
        solid.add(toPixels(painting.image.solid));
        Json item{{"image", addImage(painting.image)},
                  {"matrix", toJson(clip.toPixels.inverse() * toPixels)}};
        if (sheet.through) item["through"] = true;
        return item;
    }

    std::size_t addImage(const stage::Image& image) {
        // Equal bytes share one picture, while each item keeps its own matrix. The key is a view
        // of the painter's bytes, not of the copy in pictures_, so those must stay in place while
        // the writer works.
        const auto [entry, fresh] = imageIndexes_.emplace(image.webp, images_.size());
        if (fresh) {
            Json json{{"width", image.width}, {"height", image.height}};
            if (!image.maskEdges.empty()) json["mask"] = stage::maskText(image.maskEdges);
            if (const Rect& box = image.solid; !box.empty())
                json["solid"] = {box.left, box.top, box.right, box.bottom};
            pictures_.push_back(image.webp);
            images_.push_back(std::move(json));
        }
        return entry->second;
    }

    Painter& painter_;
    std::map<const Sheet*, std::size_t> orders_;
    std::map<std::string, std::size_t> symbolIndexes_;
    std::map<std::string_view, std::size_t> imageIndexes_;
    Json symbols_ = Json::array();
    Json images_ = Json::array();
    // Runs parallel to images_: the same index gives a picture's entry in the manifest and its
    // file name, so 3 means "3.webp".
    std::vector<std::string> pictures_;
};

}  // namespace

std::string writePack(const Layout& layout, Painter& painter) {
    return PackWriter(painter).write(layout);
}

std::string archive(const Files& files) {
    constexpr std::time_t FixedDate = 946'728'000;  // Or every bake would change the pack's digest.
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> buffer(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    // zip_close gives up the archive's hold on the source; this extra reference keeps the buffer
    // readable afterwards.
    zip_source_keep(buffer.get());
    zip_t* zip = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
    for (const auto& [name, bytes] : files) {
        // The final 0 of zip_source_buffer leaves the bytes with the caller. They are read only in
        // zip_close, so files must live until then.
        const auto index =
            zip_file_add(zip, name.c_str(), zip_source_buffer(zip, bytes.data(), bytes.size(), 0), 0);
        // WebP is compressed already, so deflating it again would gain next to nothing.
        zip_set_file_compression(zip, index, name.ends_with(".webp") ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6);
        zip_file_set_mtime(zip, index, FixedDate, 0);
    }
    zip_stat_t written;
    // The archive is written out by zip_close, so its size can be asked for only after that.
    if (zip_close(zip) != 0 || zip_source_stat(buffer.get(), &written) != 0 ||
        zip_source_open(buffer.get()) != 0) {
        throw std::runtime_error("cannot make the archive");
    }
    std::string bytes(written.size, '\0');
    zip_source_read(buffer.get(), bytes.data(), bytes.size());
    zip_source_close(buffer.get());
    return bytes;
}

}  // namespace bake
