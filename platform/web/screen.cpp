#include "platform/web/screen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/pixels.h"
#include "platform/web/calls.h"

namespace platform::web {
namespace {

using stage::Drawing;
using stage::Matrix;
using stage::Point;

/// Decoded pictures kept for views shown lately. A phone's browser gives a tab a few hundred megabytes.
constexpr std::size_t TextureBytes = 96 << 20;
/// How many frames ahead the pictures of a playing clip are asked for: at 60 frames a second, a picture may
/// take a fifth of a second to decode and still be in for its frame.
constexpr int FramesAhead = 12;
/// What the pictures decoded ahead and not shown yet may take of those kept, so that an animation of large
/// pictures cannot push out those of the view on the screen.
constexpr std::size_t AheadBytes = TextureBytes / 3;

/// Where a texture's pixels go on the output.
struct Placement {
    Matrix toOutput;
    /// Near enough to be drawn: a clip thrown far off is left out.
    bool shown = false;
    /// Upright and not flipped: drawn on whole pixels, so that art at rest is copied and not resampled.
    bool upright = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// Places a texture of `width` by `height` pixels, `margin` of them on each side around the image.
Placement place(const stage::Image& image, int width, int height, int margin, const Matrix& toOutput) {
    const double zoom = double(width - 2 * margin) / image.width;
    const Matrix toImage =
        Matrix::scaling(1 / zoom, 1 / zoom) * Matrix::translation({-double(margin), -double(margin)});
    Placement placed{.toOutput = toOutput * toImage};
    const Matrix& m = placed.toOutput;

    constexpr double Largest = 20000;
    const stage::Rect box = m(stage::Rect::sized(0, 0, width, height));
    placed.shown = box.width() < Largest && box.height() < Largest && box.centre().length() < Largest;
    placed.upright = placed.shown && std::abs(m.b) + std::abs(m.c) < 1e-4 && m.a > 0 && m.d > 0;
    if (placed.upright) {
        const auto round = [](double value) { return int(std::floor(value + 0.501)); };
        placed.left = round(box.left);
        placed.top = round(box.top);
        placed.width = round(box.width());
        placed.height = round(box.height());
    }
    return placed;
}

}  // namespace

Screen::Screen(Fonts fonts) : fontAddresses_(std::move(fonts)) {}

void Screen::loadFont(int face) {
    if (fonts_.at(face) != Font::Unasked) return;
    fonts_[face] = Font::Coming;
    web_load_font(face, fontAddresses_[face].data(), fontAddresses_[face].size());
}

bool Screen::fontLoaded(int face, bool good) {
    fonts_.at(face) = good ? Font::Ready : Font::Missing;
    return fontWanted_[face] == drawn_;
}

Matrix Screen::stageToOutput() const {
    const double width = web_canvas_width(), height = web_canvas_height();
    const double scale = std::min(width / stage::Width, height / stage::Height);
    const Point corner{std::floor((width - stage::Width * scale) / 2),
                       std::floor((height - stage::Height * scale) / 2)};
    return Matrix::translation(corner) * Matrix::scaling(scale, scale);
}

bool Screen::draw(const stage::Clip& root) {
    ++drawn_;
    std::erase_if(decoding_, [this](const auto& entry) { return !textures_.contains(entry.second); });
    for (auto texture = textures_.begin(); texture != textures_.end();) {
        const auto next = std::next(texture);
        if (texture->second.pack.expired()) forget(texture);
        texture = next;
    }

    const std::vector<Drawing> list = stage::displayList(root, FramesAhead, coming_);
    const Matrix toOutput = stageToOutput();
    bool complete = true;
    for (const Drawing& drawing : list) {
        if (const auto* text = std::get_if<Drawing::Text>(&drawing.what); text && !text->text->empty()) {
            const int face = text->field->face;
            loadFont(face);
            fontWanted_[face] = drawn_;
            if (fonts_[face] == Font::Coming) complete = false;
        }
        const auto* bitmap = std::get_if<Drawing::Bitmap>(&drawing.what);
        if (!bitmap) continue;
        const Texture* texture = prepare(*bitmap, toOutput * drawing.toStage, drawn_);
        if (!texture || texture->state == State::Decoding) complete = false;
    }
    // Whether this frame waits or not, the next ones are on their way meanwhile.
    decodeAhead(coming_, toOutput);
    evict();
    if (!complete) return false;

    const stage::Rect screen = toOutput(stage::Screen);
    web_begin(screen.left, screen.top, std::round(screen.width()), std::round(screen.height()));
    for (const Drawing& drawing : list) {
        std::visit([&](const auto& what) { draw(what, toOutput * drawing.toStage, drawing.alpha); },
                   drawing.what);
    }
    web_end();
    return true;
}

/// The pictures count as those of the frame to come, so that none is let go before it; what they bring ahead
/// is asked for by that frame.
void Screen::ask(const stage::Clip& root) {
    const Matrix toOutput = stageToOutput();
    for (const Drawing& drawing : stage::displayList(root)) {
        if (const auto* bitmap = std::get_if<Drawing::Bitmap>(&drawing.what))
            prepare(*bitmap, toOutput * drawing.toStage, drawn_ + 1);
    }
}

/// Sees to it that the bitmap's picture is decoded or on its way, for `frame`. Drawn upright, as art at
/// rest is, a picture is also resampled once to its size on the output, so that each frame only copies it.
/// Null if the picture has not come yet, in a pack that streams in.
Screen::Texture* Screen::prepare(const Drawing::Bitmap& bitmap, const Matrix& toOutput, long frame) {
    if (bitmap.image->webp.empty()) return nullptr;
    const auto [entry, fresh] = textures_.try_emplace({bitmap.image, bitmap.halo}, Texture{*bitmap.pack});
    Texture& texture = entry->second;
    if (!bitmap.halo) {
        if (fresh) {
            texture = planned(*bitmap.pack, *bitmap.image, toOutput);
            decode(*entry);
        }
        texture.lastDrawn = std::max(texture.lastDrawn, frame);
        return &texture;
    }
    texture.lastDrawn = std::max(texture.lastDrawn, frame);
    // A halo is worked out from the decoded picture.
    if (texture.state != State::Decoding) return &texture;
    const Texture& picture = *prepare({bitmap.pack, bitmap.image, std::nullopt}, toOutput, frame);
    if (picture.state == State::Damaged) texture.state = State::Damaged;
    if (picture.state == State::Ready) makeHalo(texture, *bitmap.image, picture, *bitmap.halo, toOutput);
    return &texture;
}

/// A picture to be decoded, and resampled to the size at which it is drawn upright. Its bytes count from now
/// on.
Screen::Texture Screen::planned(const stage::PackPtr& pack, const stage::Image& image,
                                const Matrix& toOutput) const {
    const Placement placed = place(image, image.width, image.height, 0, toOutput);
    const bool resampled = placed.width != image.width || placed.height != image.height;
    return {.pack = pack,
            .width = image.width,
            .height = image.height,
            .fitWidth = resampled ? placed.width : 0,
            .fitHeight = resampled ? placed.height : 0};
}

void Screen::decode(std::map<Key, Texture>::value_type& entry) {
    const stage::Image& image = *entry.first.first;
    Texture& texture = entry.second;
    texture.id = nextId_++;
    decoding_[texture.id] = entry.first;
    web_decode_image(texture.id, image.webp.data(), image.webp.size(), image.width, image.height,
                     texture.fitWidth, texture.fitHeight);
}

/// Asks for the pictures to come, soonest first, as far as the bytes set aside for them go, and keeps them
/// until their frames. Those that were decoded ahead and are to come no more, as when their clip has stopped,
/// are let go.
void Screen::decodeAhead(const std::vector<stage::Coming>& coming, const Matrix& toOutput) {
    std::size_t shown = 0;
    for (const auto& [key, texture] : textures_) {
        if (texture.lastDrawn == drawn_) shown += bytes(texture);
    }
    std::size_t ahead = 0;
    for (const stage::Coming& picture : coming) {
        // One that has not come yet, in a pack that streams in, is asked for once it is drawn.
        if (picture.image->webp.empty()) continue;
        const Key key{picture.image, std::nullopt};
        auto found = textures_.find(key);
        if (found != textures_.end() && (found->second.lastDrawn == drawn_ || found->second.wanted == drawn_))
            continue;
        const Texture next = found == textures_.end()
                                 ? planned(*picture.pack, *picture.image, toOutput * picture.toStage)
                                 : found->second;
        const std::size_t size = bytes(next);
        if (ahead + size > AheadBytes || shown + ahead + size > TextureBytes) break;
        ahead += size;
        if (found == textures_.end()) {
            found = textures_.emplace(key, next).first;
            decode(*found);
        }
        found->second.wanted = drawn_;
    }
    for (auto texture = textures_.begin(); texture != textures_.end();) {
        const auto next = std::next(texture);
        if (texture->second.lastDrawn == 0 && texture->second.wanted != drawn_) forget(texture);
        texture = next;
    }
}

void Screen::makeHalo(Texture& halo, const stage::Image& image, const Texture& picture,
                      const stage::Glow& glow, const Matrix& toOutput) {
    std::vector<std::uint8_t> rgba(std::size_t(picture.width) * picture.height * 4);
    web_image_pixels(picture.id, rgba.data());
    Pixels pixels = blank(picture.width, picture.height);
    for (std::size_t i = 0; i < std::size_t(picture.width) * picture.height; ++i) {
        pixels.argb[i] = std::uint32_t(rgba[4 * i + 3]) << 24 | std::uint32_t(rgba[4 * i]) << 16 |
                         std::uint32_t(rgba[4 * i + 1]) << 8 | rgba[4 * i + 2];
    }
    const double zoom = double(picture.width) / image.width;
    const Pixels glowing = platform::halo(pixels, glow, zoom * stage::BakeScale);
    rgba.assign(std::size_t(glowing.width) * glowing.height * 4, 0);
    for (std::size_t i = 0; i < std::size_t(glowing.width) * glowing.height; ++i) {
        const std::uint32_t argb = glowing.argb[i];
        rgba[4 * i] = std::uint8_t(argb >> 16);
        rgba[4 * i + 1] = std::uint8_t(argb >> 8);
        rgba[4 * i + 2] = std::uint8_t(argb);
        rgba[4 * i + 3] = std::uint8_t(argb >> 24);
    }
    const Placement placed = place(image, glowing.width, glowing.height, glowing.margin, toOutput);
    const bool resampled = placed.width != glowing.width || placed.height != glowing.height;
    halo.id = nextId_++;
    halo.fitWidth = resampled ? placed.width : 0;
    halo.fitHeight = resampled ? placed.height : 0;
    web_image_from_pixels(halo.id, rgba.data(), glowing.width, glowing.height, halo.fitWidth, halo.fitHeight);
    halo.width = glowing.width;
    halo.height = glowing.height;
    halo.margin = glowing.margin;
    halo.state = State::Ready;
}

bool Screen::decoded(int id, bool good) {
    const auto found = decoding_.find(id);
    if (found == decoding_.end()) {
        web_free_image(id);
        return false;
    }
    const auto texture = textures_.find(found->second);
    decoding_.erase(found);
    // The texture may have gone, and another have come for a picture at the same place in memory.
    if (texture == textures_.end() || texture->second.id != id) {
        web_free_image(id);
        return false;
    }
    int sizes[2] = {};
    if (good) web_image_size(id, sizes);
    texture->second.state = good ? State::Ready : State::Damaged;
    texture->second.width = sizes[0];
    texture->second.height = sizes[1];
    return texture->second.lastDrawn >= drawn_;
}

void Screen::forget(std::map<Key, Texture>::iterator texture) {
    if (texture->second.id != 0 && texture->second.state != State::Decoding)
        web_free_image(texture->second.id);
    textures_.erase(texture);
}

std::size_t Screen::bytes(const Texture& texture) {
    return (std::size_t(texture.width) * texture.height + std::size_t(texture.fitWidth) * texture.fitHeight) *
           4;
}

/// Lets go of the pictures shown longest ago, down to what is kept, but never of those of the frame being
/// drawn or of those to come.
void Screen::evict() {
    std::size_t total = 0;
    for (const auto& [key, texture] : textures_) total += bytes(texture);
    while (total > TextureBytes) {
        auto oldest = textures_.end();
        for (auto texture = textures_.begin(); texture != textures_.end(); ++texture) {
            const Texture& held = texture->second;
            if (held.lastDrawn == drawn_ || held.wanted == drawn_) continue;
            if (oldest == textures_.end() || held.lastDrawn < oldest->second.lastDrawn) oldest = texture;
        }
        if (oldest == textures_.end()) return;
        total -= bytes(oldest->second);
        forget(oldest);
    }
}

void Screen::draw(const Drawing::Bitmap& bitmap, const Matrix& toOutput, double alpha) {
    const Texture& texture = textures_.at({bitmap.image, bitmap.halo});
    if (texture.state != State::Ready) return;
    const Placement placed = place(*bitmap.image, texture.width, texture.height, texture.margin, toOutput);
    if (!placed.shown) return;
    if (placed.upright) {
        web_draw_image_in(texture.id, placed.left, placed.top, placed.width, placed.height, alpha);
        return;
    }
    const Matrix& m = placed.toOutput;
    web_draw_image(texture.id, m.a, m.b, m.c, m.d, m.x, m.y, alpha);
}

void Screen::draw(const Drawing::Text& text, const Matrix& toOutput, double alpha) {
    const double size = std::clamp(std::round(text.field->size * toOutput.scaleY()), 1.0, 1000.0);
    const Matrix toClip = toOutput * Matrix::scaling(1 / toOutput.scaleY(), 1 / toOutput.scaleY());
    web_draw_text(text.text->data(), text.text->size(), text.field->face, size, text.field->colour,
                  text.field->anchor, toClip.a, toClip.b, toClip.c, toClip.d, toClip.x, toClip.y, alpha);
}

void Screen::draw(const stage::Line* line, const Matrix& toOutput, double alpha) {
    if (line->points.size() < 2) return;
    std::vector<double> points;
    for (const Point point : line->points) {
        const Point shown = toOutput(point);
        points.push_back(shown.x);
        points.push_back(shown.y);
    }
    web_draw_line(points.data(), line->points.size(), line->colour,
                  std::max(1.5, line->width * toOutput.scaleY()), alpha);
}

}  // namespace platform::web
