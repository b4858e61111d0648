#include "platform/renderer.h"

#include <array>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {
namespace {

using stage::Drawing;
using stage::Matrix;
using stage::Point;

/// Decoded pixels kept for the next pictures: those of one picture that fills the screen.
constexpr std::size_t KeptPixelBytes =
    std::size_t(stage::Width * stage::Height * stage::BakeScale * stage::BakeScale) * 4;
/// Enough for a room's main view and the last few close-ups, with the pixels kept beside them.
constexpr std::size_t TextureBytes = (36 << 20) - KeptPixelBytes;
/// How many bytes of pictures may be decoded ahead of the textures that take them.
constexpr std::size_t AheadBytes = KeptPixelBytes;

SDL_Color toColour(std::uint32_t rgb, double alpha) {
    return {Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), Uint8(std::lround(255 * alpha))};
}

/// Each view frees and takes some megabytes of decoded pixels and textures. Kept in the heap, they left it
/// full of holes that a long play only ever added to, so buffers as large as these go back to the system when
/// freed. The decoding threads share one heap, for the same reason.
void settleMemory() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    mallopt(M_TRIM_THRESHOLD, 1 << 20);
#endif
}

/// Gives back to the system the free pages amid the heap, as after a pack is let go: left there, they would
/// stay counted against the game while the next room's pictures are decoded beside them.
void giveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

/// Makes `count` pictures on several cores, and hands each to `use` on this thread as soon as it is made, so
/// that the new pictures of a screen never lie decoded all at once: a picture is begun only while those begun
/// and not yet used come to less than `AheadBytes`, or there are none.
void makeEach(std::size_t count, const std::function<std::size_t(std::size_t)>& bytesOf,
              const std::function<Pixels(std::size_t)>& make,
              const std::function<void(std::size_t, Pixels)>& use) {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0;
    std::size_t begun = 0;
    std::vector<std::pair<std::size_t, Pixels>> made;
    std::exception_ptr error;
    const auto claim = [&]() -> std::optional<std::size_t> {
        if (next == count || (begun > 0 && begun + bytesOf(next) > AheadBytes)) return std::nullopt;
        begun += bytesOf(next);
        return next++;
    };
    const auto makeOne = [&](std::unique_lock<std::mutex>& lock, std::size_t i) {
        lock.unlock();
        Pixels pixels;
        try {
            pixels = make(i);
        } catch (...) {
            const std::lock_guard guard(mutex);
            error = std::current_exception();
        }
        lock.lock();
        made.emplace_back(i, std::move(pixels));
        changed.notify_all();
    };
    const auto work = [&] {
        std::unique_lock lock(mutex);
        while (next < count) {
            if (const std::optional<std::size_t> i = claim()) {
                makeOne(lock, *i);
            } else {
                changed.wait(lock);
            }
        }
    };

    std::vector<std::future<void>> others;
    for (std::size_t i = 1; i < std::min<std::size_t>({count, std::thread::hardware_concurrency(), 4}); ++i)
        others.push_back(std::async(std::launch::async, work));
    std::unique_lock lock(mutex);
    try {
        for (std::size_t used = 0; used < count;) {
            if (!made.empty()) {
                auto [i, pixels] = std::move(made.back());
                made.pop_back();
                lock.unlock();
                use(i, std::move(pixels));
                lock.lock();
                begun -= bytesOf(i);
                ++used;
                changed.notify_all();
            } else if (const std::optional<std::size_t> i = claim()) {
                makeOne(lock, *i);
            } else {
                changed.wait(lock);
            }
        }
    } catch (...) {
        // The others must not wait for room that will never come, nor outlive what they work on.
        if (!lock.owns_lock()) lock.lock();
        next = count;
        changed.notify_all();
        lock.unlock();
        for (auto& other : others) other.wait();
        throw;
    }
    lock.unlock();
    for (auto& other : others) other.get();
    if (error) std::rethrow_exception(error);
}

}  // namespace

Renderer::Renderer(SDL_Renderer& sdl, const Fonts& fonts) : sdl_(sdl), pixelBuffers_(KeptPixelBytes) {
    for (std::size_t face = 0; face < fonts.size(); ++face)
        fonts_[face].reset(orThrow(TTF_OpenFont(fonts[face].c_str(), 16), "open a font"));
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    settleMemory();
}

Matrix Renderer::stageToOutput() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(&sdl_, &width, &height);
    const double scale = std::min(width / stage::Width, height / stage::Height);
    const Point corner{std::floor((width - stage::Width * scale) / 2),
                       std::floor((height - stage::Height * scale) / 2)};
    return Matrix::translation(corner) * Matrix::scaling(scale, scale);
}

void Renderer::draw(const stage::Clip& root) {
    const Matrix toOutput = stageToOutput();
    const std::vector<Drawing> list = stage::displayList(root);
    prepare(list, std::min(1.0, toOutput.a / stage::BakeScale));

    std::vector<Drawn> drawn;
    drawn.reserve(list.size());
    for (const Drawing& drawing : list) drawn.push_back(describe(drawing, toOutput * drawing.toStage));

    SDL_Point size{};
    SDL_GetRendererOutputSize(&sdl_, &size.x, &size.y);
    const bool fresh = !picture_ || size.x != pictureSize_.x || size.y != pictureSize_.y;
    if (fresh && SDL_RenderTargetSupported(&sdl_)) {
        picture_.reset(
            SDL_CreateTexture(&sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y));
        pictureSize_ = size;
    }
    const stage::Rect whole = stage::Rect::sized(0, 0, size.x, size.y);
    const stage::Rect damage = fresh || !picture_ ? whole : damageSince(drawn).within(whole);
    damage_ = damage.empty() ? SDL_Rect{}
                             : SDL_Rect{int(std::floor(damage.left)), int(std::floor(damage.top)),
                                        int(std::ceil(damage.right)) - int(std::floor(damage.left)),
                                        int(std::ceil(damage.bottom)) - int(std::floor(damage.top))};

    if (picture_) SDL_SetRenderTarget(&sdl_, picture_.get());
    if (!damage.empty()) {
        const stage::Rect screen = toOutput(stage::Screen);
        const SDL_Rect shown{int(screen.left), int(screen.top), int(std::lround(screen.width())),
                             int(std::lround(screen.height()))};
        // A clear would wipe the whole, whatever the clip.
        SDL_RenderSetClipRect(&sdl_, nullptr);
        SDL_BlendMode blending = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(&sdl_, &blending);
        SDL_SetRenderDrawColor(&sdl_, 0, 0, 0, 255);
        SDL_SetRenderDrawBlendMode(&sdl_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(&sdl_, &damage_);
        SDL_SetRenderDrawBlendMode(&sdl_, blending);
        SDL_Rect clip{};
        SDL_IntersectRect(&damage_, &shown, &clip);
        SDL_RenderSetClipRect(&sdl_, &clip);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!drawn[i].box.overlaps(damage)) continue;
            std::visit([&](const auto& what) { draw(what, drawn[i].toOutput, list[i].alpha); }, list[i].what);
        }
    }
    if (picture_) {
        SDL_SetRenderTarget(&sdl_, nullptr);
        SDL_RenderSetClipRect(&sdl_, nullptr);
        SDL_RenderCopy(&sdl_, picture_.get(), nullptr, nullptr);
    }
    SDL_RenderFlush(&sdl_);
    lastDrawn_ = std::move(drawn);
    evict();
}

/// What a drawing looks like, and where it falls. A little is added around, for the pixels that smoothing
/// reaches.
Renderer::Drawn Renderer::describe(const Drawing& drawing, const Matrix& toOutput) {
    Drawn drawn{.toOutput = toOutput, .alpha = drawing.alpha};
    if (const auto* bitmap = std::get_if<Drawing::Bitmap>(&drawing.what)) {
        drawn.what = bitmap->image;
        drawn.pack = *bitmap->pack;
        drawn.halo = bitmap->halo;
        const Texture& texture = textures_.at({bitmap->image, bitmap->halo});
        const double margin = texture.margin;
        const Matrix toImage =
            Matrix::scaling(1 / zoom_, 1 / zoom_) * Matrix::translation({-margin, -margin});
        if (texture.sdl)
            drawn.box = (toOutput * toImage)(stage::Rect::sized(0, 0, texture.width, texture.height));
    } else if (const auto* text = std::get_if<Drawing::Text>(&drawing.what)) {
        // A field lives in a pack that nothing here holds, so its looks are kept by value.
        const stage::TextField& field = *text->field;
        drawn.text = *text->text + '\n' + std::to_string(field.face) + ' ' + std::to_string(field.size) +
                     ' ' + std::to_string(field.colour) + ' ' + std::to_string(field.anchor);
        // Text is drawn from its origin on the baseline; a box of generous size around it is enough.
        const double size = text->field->size;
        const double width = size * double(text->text->size());
        drawn.box = toOutput(stage::Rect{-width, -2 * size, width, size});
    } else if (const stage::Line* line = std::get<const stage::Line*>(drawing.what)) {
        drawn.what = line;
        drawn.points = line->points;
        // A line can change in place, so its looks are kept by value.
        drawn.text = std::to_string(line->colour) + ' ' + std::to_string(line->width);
        for (const stage::Point point : line->points) drawn.box.add(toOutput(point));
        drawn.box = drawn.box.grown(std::max(0.75, line->width * toOutput.scaleY() / 2) * 1.5);
    }
    drawn.box = drawn.box.grown(2);
    return drawn;
}

/// Where the new frame differs from the last: the drawings between the longest unchanged runs at the bottom
/// and the top, where they were and where they are.
stage::Rect Renderer::damageSince(const std::vector<Drawn>& drawn) const {
    const std::vector<Drawn>& last = lastDrawn_;
    std::size_t bottom = 0;
    while (bottom < drawn.size() && bottom < last.size() && drawn[bottom].looksLike(last[bottom])) ++bottom;
    std::size_t top = 0;
    while (top < drawn.size() - bottom && top < last.size() - bottom &&
           drawn[drawn.size() - 1 - top].looksLike(last[last.size() - 1 - top])) {
        ++top;
    }
    stage::Rect damage;
    for (std::size_t i = bottom; i < last.size() - top; ++i) damage.add(last[i].box);
    for (std::size_t i = bottom; i < drawn.size() - top; ++i) damage.add(drawn[i].box);
    return damage;
}

/// Sees to it that every bitmap of the list has a texture.
void Renderer::prepare(const std::vector<Drawing>& list, double zoom) {
    ++drawn_;
    if (std::exchange(zoom_, zoom) != zoom) forget();
    bool letGo = false;
    for (auto texture = textures_.begin(); texture != textures_.end();) {
        letGo |= texture->second.pack.expired();
        texture = texture->second.pack.expired() ? retire(texture) : std::next(texture);
    }
    if (letGo) giveBackFreedMemory();

    std::vector<Key> missing;
    for (const Drawing& drawing : list) {
        const auto* bitmap = std::get_if<Drawing::Bitmap>(&drawing.what);
        if (!bitmap) continue;
        const auto [entry, fresh] =
            textures_.try_emplace({bitmap->image, bitmap->halo}, Texture{*bitmap->pack});
        entry->second.lastDrawn = drawn_;
        if (fresh) missing.push_back(entry->first);
    }

    const auto bytesOf = [&](std::size_t i) {
        const stage::Image& image = *missing[i].first;
        return std::size_t(image.width * zoom * image.height * zoom) * 4;
    };
    const auto make = [&](std::size_t i) {
        const auto& [image, glow] = missing[i];
        Pixels picture = decode(*image, zoom, &pixelBuffers_);
        if (!glow) return picture;
        Pixels glowing = halo(picture, *glow, zoom * stage::BakeScale, &pixelBuffers_);
        pixelBuffers_.give(std::move(picture));
        return glowing;
    };
    makeEach(missing.size(), bytesOf, make, [&](std::size_t i, Pixels pixels) {
        if (!pixels.argb) return;
        TexturePtr sdl = textureOf(pixels.width, pixels.height);
        SDL_UpdateTexture(sdl.get(), nullptr, pixels.argb.get(), pixels.width * 4);
        Texture& texture = textures_.at(missing[i]);
        texture.sdl = std::move(sdl);
        texture.width = pixels.width;
        texture.height = pixels.height;
        texture.margin = pixels.margin;
        texture.opaque = pixels.opaque;
        pixelBuffers_.give(std::move(pixels));
    });
}

/// A texture for a picture of this size: one that a picture of the same size has let go, or else a new one,
/// for which room is made first. The pictures of a screen just left thus make way for those of the next, and
/// do not stand beside them.
TexturePtr Renderer::textureOf(int width, int height) {
    const std::size_t bytes = std::size_t(width) * height * 4;
    for (;;) {
        const auto spare = std::ranges::find_if(
            spares_, [&](const Spare& spare) { return spare.width == width && spare.height == height; });
        if (spare != spares_.end()) {
            TexturePtr sdl = std::move(spare->sdl);
            spares_.erase(spare);
            return sdl;
        }
        if (heldBytes() + bytes <= TextureBytes) break;
        if (!spares_.empty()) {
            spares_.erase(spares_.begin());
        } else if (!retireOldest()) {
            break;
        }
    }
    return TexturePtr(
        SDL_CreateTexture(&sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
}

/// Lets go of a picture, and keeps its texture for another of the same size.
std::map<Renderer::Key, Renderer::Texture>::iterator Renderer::retire(
    std::map<Key, Texture>::iterator texture) {
    if (texture->second.sdl)
        spares_.push_back({texture->second.width, texture->second.height, std::move(texture->second.sdl)});
    return textures_.erase(texture);
}

/// Retires the picture drawn longest ago, unless all are in the frame being drawn.
bool Renderer::retireOldest() {
    if (textures_.empty()) return false;
    const auto oldest =
        std::ranges::min_element(textures_, {}, [](const auto& entry) { return entry.second.lastDrawn; });
    if (oldest->second.lastDrawn == drawn_) return false;
    retire(oldest);
    return true;
}

std::size_t Renderer::heldBytes() const {
    std::size_t total = 0;
    for (const auto& [key, texture] : textures_) total += std::size_t(texture.width) * texture.height * 4;
    for (const Spare& spare : spares_) total += std::size_t(spare.width) * spare.height * 4;
    return total;
}

void Renderer::evict() {
    for (auto text = texts_.begin(); text != texts_.end();)
        text = std::exchange(text->second.used, false) ? std::next(text) : texts_.erase(text);
    while (heldBytes() > TextureBytes) {
        if (!spares_.empty()) {
            spares_.erase(spares_.begin());
        } else if (!retireOldest()) {
            return;
        }
    }
}

void Renderer::draw(const Drawing::Bitmap& bitmap, const Matrix& toOutput, double alpha) {
    const Texture& texture = textures_.at({bitmap.image, bitmap.halo});
    if (!texture.sdl) return;
    SDL_SetTextureBlendMode(texture.sdl.get(),
                            texture.opaque && alpha == 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const double margin = texture.margin;
    const Matrix toImage = Matrix::scaling(1 / zoom_, 1 / zoom_) * Matrix::translation({-margin, -margin});
    copy(*texture.sdl, texture.width, texture.height, toOutput * toImage, alpha);
}

/// A text is set in type again only when it changes: a clock that ticks sets one line a second.
Renderer::TextTexture* Renderer::textTexture(const Drawing::Text& text, double size) {
    TextTexture& made = texts_[{*text.text, int(size), text.field->colour, text.field->face}];
    made.used = true;
    if (made.sdl) return &made;
    TTF_Font* font = fonts_.at(text.field->face).get();
    TTF_SetFontSize(font, int(size));
    const SurfacePtr surface(
        TTF_RenderUTF8_Blended(font, text.text->c_str(), toColour(text.field->colour, 1)));
    if (!surface) return nullptr;
    made.sdl.reset(SDL_CreateTextureFromSurface(&sdl_, surface.get()));
    made.width = surface->w;
    made.height = surface->h;
    return made.sdl ? &made : nullptr;
}

void Renderer::draw(const Drawing::Text& text, const Matrix& toOutput, double alpha) {
    const double size = std::clamp(std::round(text.field->size * toOutput.scaleY()), 1.0, 1000.0);
    const TextTexture* texture = textTexture(text, size);
    if (!texture) return;
    TTF_Font* font = fonts_.at(text.field->face).get();
    TTF_SetFontSize(font, int(size));
    const Point origin{-texture->width * text.field->anchor, -double(TTF_FontAscent(font))};
    const Matrix toClip =
        Matrix::scaling(1 / toOutput.scaleY(), 1 / toOutput.scaleY()) * Matrix::translation(origin);
    copy(*texture->sdl, texture->width, texture->height, toOutput * toClip, alpha);
}

void Renderer::draw(const stage::Line* line, const Matrix& toOutput, double alpha) {
    const double half = std::max(0.75, line->width * toOutput.scaleY() / 2);
    std::vector<SDL_Vertex> triangles;
    for (std::size_t i = 1; i < line->points.size(); ++i) {
        const Point from = toOutput(line->points[i - 1]);
        const Point to = toOutput(line->points[i]);
        if (from == to) continue;
        const Point along = (to - from) * (half / (to - from).length());
        const Point across{-along.y, along.x};
        const std::array corners{from - along + across, from - along - across, to + along - across,
                                 to + along + across};
        for (const int corner : {0, 1, 2, 0, 2, 3}) {
            triangles.push_back(
                {{float(corners[corner].x), float(corners[corner].y)}, toColour(line->colour, alpha), {}});
        }
    }
    if (!triangles.empty())
        SDL_RenderGeometry(&sdl_, nullptr, triangles.data(), int(triangles.size()), nullptr, 0);
}

void Renderer::copy(SDL_Texture& texture, int width, int height, const Matrix& toOutput, double alpha) {
    constexpr double Largest = 20000;
    const stage::Rect box = toOutput(stage::Rect::sized(0, 0, width, height));
    if (!(box.width() < Largest && box.height() < Largest && box.centre().length() < Largest)) return;
    SDL_SetTextureAlphaMod(&texture, toColour(0, alpha).a);

    const auto round = [](double value) { return int(std::floor(value + 0.501)); };
    if (std::abs(toOutput.b) + std::abs(toOutput.c) < 1e-4 && toOutput.a > 0 && toOutput.d > 0) {
        // On whole pixels, so that art at rest is copied and not resampled.
        const SDL_Rect target{round(box.left), round(box.top), round(box.width()), round(box.height())};
        SDL_RenderCopy(&sdl_, &texture, nullptr, &target);
        return;
    }
    const Point size{width * toOutput.scaleX(), height * toOutput.scaleY()};
    const Point corner = box.centre() - size * 0.5;
    const SDL_FRect target{float(corner.x), float(corner.y), float(size.x), float(size.y)};
    const bool mirrored = toOutput.a * toOutput.d < toOutput.b * toOutput.c;
    SDL_RenderCopyExF(&sdl_, &texture, nullptr, &target, stage::degrees(std::atan2(toOutput.b, toOutput.a)),
                      nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

Canvas::Canvas(int width, int height, const Fonts& fonts)
    : surface_(orThrow(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888),
                       "make a canvas")),
      sdl_(orThrow(SDL_CreateSoftwareRenderer(surface_.get()), "make a renderer")),
      renderer_(*sdl_, fonts) {}

SDL_Surface& Canvas::draw(const stage::Clip& root) {
    renderer_.draw(root);
    return *surface_;
}

}  // namespace platform
