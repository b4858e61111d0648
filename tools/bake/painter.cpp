/*
 * Turns recipes into trimmed WebP images and caches them on disk. Painter::order() finds a recipe
 * by the digest of its contents and either restores its painting or keeps the recipe waiting;
 * finish() paints the waiting ones on several threads and stores them, so it has to run before
 * their paintings are read. For each, paint() rasterises the passes in order, cuts the canvas down
 * to its paint and encodes it. Pixels stay premultiplied until encodeWebp() makes them straight.
 */
#include "tools/bake/painter.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <sodium.h>
#include <unistd.h>
#include <webp/encode.h>

#include <atomic>
#include <fstream>
#include <future>
#include <numeric>
#include <thread>

namespace bake {
namespace {

/// Change this with anything that makes the same recipe give other pixels.
constexpr std::string_view Edition = "3";
constexpr float Quality = 74;

// Cairo and plain loops work on the same pixels here. Moving a Surface keeps its pointer good, as
// the memory belongs to the cairo surface and stays where it is.
class Surface {
public:
    Surface(int width, int height)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy),
          pixels_(reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_.get()))),
          width_(width),
          height_(height) {
        // Cairo reports failure through an error surface, not a null one, and such a surface has
        // no pixels.
        if (!pixels_) throw std::runtime_error("a picture is too large to paint");
    }

    static Surface fromSvg(const std::string& svg) {
        GError* error = nullptr;
        const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error),
            g_object_unref);
        RsvgRectangle viewport{};
        if (handle) rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &viewport.width, &viewport.height);
        Surface surface(std::max(1, int(viewport.width)), std::max(1, int(viewport.height)));
        if (!handle || !rsvg_handle_render_document(handle.get(), surface.pen().get(), &viewport, &error)) {
            throw std::runtime_error(std::string("cannot rasterise: ") + error->message);
        }
        return surface;
    }

    void draw(const Surface& source, Point at, cairo_operator_t how) {
        // fillWithWarp() writes pixels without cairo, which has to be told before it reads them.
        cairo_surface_mark_dirty(source.surface_.get());
        const auto cairo = pen();
        cairo_set_operator(cairo.get(), how);
        cairo_set_source_surface(cairo.get(), source.surface_.get(), at.x, at.y);
        cairo_paint(cairo.get());
    }

    int width() const { return width_; }
    int height() const { return height_; }
    /// Alpha, red, green and blue from the top byte down, the colours multiplied by the alpha.
    std::uint32_t& at(int x, int y) const { return pixels_[y * width_ + x]; }

    /// Adds the colour at a point between the pixels to a sum of channels.
    void sample(Point p, std::array<float, 4>& sum) const {
        // The negated test turns away NaN too. A point outside adds nothing, so the picture's rim
        // fades out.
        if (!(p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_)) return;
        // Pixel centres lie at halves: 2.75 becomes 2.25, so pixel 2 gets the weight 0.75 and
        // pixel 3 gets 0.25. At the rim the clamps repeat the border pixel.
        const float x = std::max(0.0f, float(p.x) - 0.5f), y = std::max(0.0f, float(p.y) - 0.5f);
        const int left = int(x), top = int(y);
        const int right = std::min(left + 1, width_ - 1), bottom = std::min(top + 1, height_ - 1);
        const float u = x - float(left), v = y - float(top);
        const auto add = [&](std::uint32_t pixel, float weight) {
            for (int c = 0; c < 4; ++c) sum[c] += float(pixel >> 8 * c & 0xff) * weight;
        };
        add(at(left, top), (1 - u) * (1 - v));
        add(at(right, top), u * (1 - v));
        add(at(left, bottom), (1 - u) * v);
        add(at(right, bottom), u * v);
    }

private:
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> pen() const {
        return {cairo_create(surface_.get()), cairo_destroy};
    }

    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
    std::uint32_t* pixels_;
    int width_;
    int height_;
};

/// Fills a stencil with a flat picture in perspective, several samples to a pixel so that far lines stay
/// whole.
void fillWithWarp(Surface& stencil, const Pass::Warp& warp) {
    constexpr std::array<Point, 4> Samples{{{0.375, 0.125}, {0.875, 0.375}, {0.625, 0.875}, {0.125, 0.625}}};
    const Surface flat = Surface::fromSvg(warp.svg);
    const auto& m = warp.fromPass;
    for (int y = 0; y < stencil.height(); ++y) {
        for (int x = 0; x < stencil.width(); ++x) {
            std::array<float, 4> sum{};
            for (const Point offset : Samples) {
                const Point p{x + offset.x, y + offset.y};
                const double w = 1 / (m[6] * p.x + m[7] * p.y + m[8]);
                flat.sample(Point{m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5]} * w, sum);
            }
            std::uint32_t& pixel = stencil.at(x, y);
            // Only the stencil's alpha counts. Under alpha 255, four samples of 200 add up to 800
            // and a quarter of that gives 200; under alpha 128 it is 100. Scaling all channels
            // alike keeps them premultiplied.
            const float share = float(pixel >> 24) / 255 / Samples.size();
            pixel = 0;
            for (int c = 0; c < 4; ++c) pixel |= std::uint32_t(sum[c] * share + 0.5f) << 8 * c;
        }
    }
}

Rect boxOfAlphaAbove(const Surface& surface, std::uint32_t threshold) {
    Rect box;
    for (int y = 0; y < surface.height(); ++y) {
        int left = 0, right = surface.width();
        while (left < right && surface.at(left, y) >> 24 <= threshold) ++left;
        while (left < right && surface.at(right - 1, y) >> 24 <= threshold) --right;
        if (left < right) box.add(Rect::sized(left, y, right - left, 1));
    }
    return box;
}

constexpr std::uint32_t SolidAlpha = 200;

// Lists the cells at which solid and not solid change places, starting from not solid. Numbers run
// on from row to row. If only cells 3, 4 and 5 are solid, the result is 3 and 6; an odd count
// means that the last run reaches the end.
std::vector<int> maskEdges(const Surface& surface) {
    constexpr int Cell = stage::Image::Cell;
    std::vector<int> edges;
    int cell = 0;
    for (int y = 0; y < surface.height(); y += Cell) {
        for (int x = 0; x < surface.width(); x += Cell, ++cell) {
            const std::uint32_t middle = surface.at(std::min(x + Cell / 2, surface.width() - 1),
                                                    std::min(y + Cell / 2, surface.height() - 1));
            if ((middle >> 24 > SolidAlpha) != (edges.size() % 2 == 1)) edges.push_back(cell);
        }
    }
    return edges;
}

}  // namespace

std::string encodeWebp(const std::uint32_t* pixels, int width, int height) {
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigPreset(&config, WEBP_PRESET_PHOTO, Quality) || !WebPPictureInit(&picture)) {
        throw std::runtime_error("libwebp is of another version");
    }
    config.method = 4;
    config.filter_strength = 60;
    config.filter_sharpness = 0;
    config.alpha_quality = 76;  // 64 levels, which no shadow shows.
    config.use_sharp_yuv = 1;
    // Has to be set before the allocation, which then makes the argb plane.
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    if (!WebPPictureAlloc(&picture)) throw std::bad_alloc();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = pixels[y * width + x], alpha = pixel >> 24;
            std::uint32_t& straight = picture.argb[y * picture.argb_stride + x] = pixel;
            // WebP wants straight colours. Opaque pixels are the same in both forms, and clear
            // ones would divide by zero.
            if (alpha == 0 || alpha == 255) continue;
            straight = alpha << 24;
            // A channel of 64 under alpha 128 becomes 127. The cap keeps a channel above its alpha
            // from spilling into the next one.
            for (int c = 0; c < 24; c += 8)
                straight |= std::min(255U, (pixel >> c & 0xff) * 255 / alpha) << c;
        }
    }

    std::string bytes;
    picture.custom_ptr = &bytes;
    picture.writer = [](const std::uint8_t* data, std::size_t size, const WebPPicture* from) {
        static_cast<std::string*>(from->custom_ptr)->append(data, data + size);
        return 1;
    };
    const bool encoded = WebPEncode(&config, &picture);
    WebPPictureFree(&picture);
    if (!encoded) throw std::runtime_error("cannot encode a picture");
    return bytes;
}

namespace {

std::string encode(const Surface& surface) {
    return encodeWebp(&surface.at(0, 0), surface.width(), surface.height());
}

Painting paint(const Recipe& recipe) {
    Surface canvas(recipe.width, recipe.height);
    for (const Pass& pass : recipe.passes) {
        Surface layer = Surface::fromSvg(pass.svg);
        if (pass.warp) fillWithWarp(layer, *pass.warp);
        // ATOP leaves the canvas's alpha as it is, so a light cannot widen the inked box.
        canvas.draw(layer, {pass.box.left, pass.box.top},
                    pass.light ? CAIRO_OPERATOR_ATOP : CAIRO_OPERATOR_OVER);
    }
    const Rect inked = boxOfAlphaAbove(canvas, 1);
    if (inked.empty()) return {};

    Surface cut(int(inked.width()), int(inked.height()));
    // With paint from x = 10 to 30, the cut is 20 wide, the canvas lands at -10 and the offset is
    // 10. Mask and solid box count from the cut's corner.
    cut.draw(canvas, {-inked.left, -inked.top}, CAIRO_OPERATOR_SOURCE);
    return {{cut.width(), cut.height(), encode(cut), maskEdges(cut), boxOfAlphaAbove(cut, SolidAlpha)},
            {inked.left, inked.top}};
}

// Whatever can change the pixels has to go into this text, or a changed recipe finds its old cache
// file. The size of a pass's box is left to its SVG, which states it.
std::string digest(const Recipe& recipe) {
    std::string text = std::string(Edition) + ' ' + toText(recipe.width) + ' ' + toText(recipe.height);
    for (const Pass& pass : recipe.passes) {
        text += pass.svg + toText(pass.box.left) + ' ' + toText(pass.box.top) + (pass.light ? " light" : "");
        if (!pass.warp) continue;
        text += pass.warp->svg;
        for (const double value : pass.warp->fromPass) text += toText(value) + ' ';
    }
    std::array<unsigned char, 16> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), nullptr, 0);
    std::array<char, 2 * hash.size() + 1> hex{};
    return sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
}

/// A cache file is one line of numbers and then the image. It appears whole or not at all: bakes may share a
/// cache.
void store(const Painting& painting, const std::filesystem::path& file) {
    const stage::Image& image = painting.image;
    const Rect solid = image.solid.empty() ? Rect{0, 0, -1, -1} : image.solid;
    // The draft lies beside the file, so that renaming swaps it in at one stroke, and the process
    // id keeps the drafts of two bakes apart.
    const std::filesystem::path draft = file.string() + '.' + std::to_string(getpid());
    std::ofstream out(draft, std::ios::binary);
    out << image.width << ' ' << image.height << ' ' << painting.offset.x << ' ' << painting.offset.y << ' '
        << solid.left << ' ' << solid.top << ' ' << solid.right << ' ' << solid.bottom;
    for (const int edge : image.maskEdges) out << ' ' << edge;
    out << '\n' << image.webp;
    // Closing writes out the last bytes, so that a full disk shows before the rename.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + draft.string());
    rename(draft, file);
}

Painting restore(const std::filesystem::path& file) {
    const std::string bytes = readFile(file);
    const std::size_t lineEnd = bytes.find('\n');
    // The first eight numbers go by position, as store() wrote them, and the rest are mask edges.
    // If that layout changes, Edition has to change too, or old files are misread.
    const std::vector<double> v = toNumbers(std::string_view(bytes).substr(0, lineEnd), 8);
    return {
        {int(v[0]), int(v[1]), bytes.substr(lineEnd + 1), {v.begin() + 8, v.end()}, {v[4], v[5], v[6], v[7]}},
        {v[2], v[3]}};
}

}  // namespace

Painter::Painter(std::filesystem::path cache) : cache_(std::move(cache)) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium does not start");
    create_directories(cache_);
}

std::size_t Painter::order(Recipe recipe) {
    // An equal recipe finds the earlier entry and gets its number without a second job.
    const auto [entry, fresh] = numbers_.emplace(digest(recipe), jobs_.size());
    if (fresh) {
        Job& job = jobs_.emplace_back(Job{cache_ / entry->first});
        if (exists(job.file)) {
            job.painting = restore(job.file);
        } else {
            // A kept recipe marks the job as unpainted for finish(), and painted() counts by it
            // later.
            job.recipe = std::move(recipe);
        }
    }
    return entry->second;
}

void Painter::finish() {
    // The largest go first, so that no core is left alone with one at the end.
    std::vector<Job*> queue;
    for (Job& job : jobs_) {
        if (job.recipe) queue.push_back(&job);
    }
    std::ranges::sort(queue, std::greater{},
                      [](const Job* job) { return job->recipe->width * job->recipe->height; });

    std::atomic_size_t next = 0;
    const auto work = [&] {
        // Each index is handed out once, so a job has a single thread and needs no lock.
        for (std::size_t i = next++; i < queue.size(); i = next++) {
            queue[i]->painting = paint(*queue[i]->recipe);
            store(queue[i]->painting, queue[i]->file);
        }
    };
    std::vector<std::future<void>> workers(std::max(1U, std::thread::hardware_concurrency()));
    for (auto& worker : workers) worker = std::async(std::launch::async, work);
    // get() passes on a worker's exception. Futures from std::async wait for their threads when
    // destroyed, so the queue outlives every worker.
    for (auto& worker : workers) worker.get();
}

std::size_t Painter::painted() const {
    return std::ranges::count_if(jobs_, [](const Job& job) { return job.recipe.has_value(); });
}

}  // namespace bake
