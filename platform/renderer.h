#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <utility>

#include "platform/files.h"
#include "platform/pixels.h"
#include "platform/sdl.h"
#include "stage/display_list.h"

namespace platform {

/// Draws a stage as large as it fits, in the middle of whatever an SDL renderer draws on.
class Renderer {
public:
    Renderer(SDL_Renderer& sdl, const Fonts& fonts);

    /// Draws only what has changed since the last call, and shows the whole.
    void draw(const stage::Clip& root);
    /// From the stage to the pixels of the output.
    stage::Matrix stageToOutput() const;
    /// Drops all textures, as when the device has lost them.
    void forget() {
        textures_.clear();
        spares_.clear();
        texts_.clear();
        picture_.reset();
    }
    /// Draws the whole at the next call, as when the device has lost what was drawn.
    void redrawAll() { picture_.reset(); }
    /// The pixels drawn afresh by the last call, on the output.
    const SDL_Rect& lastDamage() const { return damage_; }

private:
    struct Texture {
        std::weak_ptr<const stage::Pack> pack;
        TexturePtr sdl;  ///< Null for a damaged image, which is left out.
        int width = 0;
        int height = 0;
        int margin = 0;
        bool opaque = false;
        long lastDrawn = 0;
    };
    using Key = std::pair<const stage::Image*, std::optional<stage::Glow>>;
    /// A texture whose picture was let go, kept to take a new picture of the same size.
    struct Spare {
        int width = 0;
        int height = 0;
        TexturePtr sdl;
    };

    struct TextKey {
        std::string text;
        int size = 0;
        std::uint32_t colour = 0;
        int face = 0;
        auto operator<=>(const TextKey&) const = default;
    };
    struct TextTexture {
        TexturePtr sdl;
        int width = 0;
        int height = 0;
        bool used = false;
    };

    /// One drawing of a frame, as far as its looks go, and the pixels that it covers on the output.
    struct Drawn {
        const void* what = nullptr;
        /// Watched, so that no later pack can take the address of one that is let go, and look unchanged; not
        /// held, so that the pictures of a pack let go are let go before those of the next frame are made.
        std::weak_ptr<const stage::Pack> pack;
        std::optional<stage::Glow> halo;
        std::string text;
        std::vector<stage::Point> points;
        stage::Matrix toOutput;
        double alpha = 1;
        stage::Rect box;

        bool looksLike(const Drawn& other) const {
            return what == other.what && !pack.owner_before(other.pack) && !other.pack.owner_before(pack) &&
                   halo == other.halo && text == other.text && points == other.points &&
                   toOutput == other.toOutput && alpha == other.alpha;
        }
    };

    struct FontLibrary {
        FontLibrary() { TTF_Init(); }
        ~FontLibrary() { TTF_Quit(); }
    };

    void prepare(const std::vector<stage::Drawing>& list, double zoom);
    Drawn describe(const stage::Drawing& drawing, const stage::Matrix& toOutput);
    stage::Rect damageSince(const std::vector<Drawn>& drawn) const;
    TextTexture* textTexture(const stage::Drawing::Text& text, double size);
    TexturePtr textureOf(int width, int height);
    std::map<Key, Texture>::iterator retire(std::map<Key, Texture>::iterator texture);
    bool retireOldest();
    std::size_t heldBytes() const;
    void evict();
    void draw(const stage::Drawing::Bitmap& bitmap, const stage::Matrix& toOutput, double alpha);
    void draw(const stage::Drawing::Text& text, const stage::Matrix& toOutput, double alpha);
    void draw(const stage::Line* line, const stage::Matrix& toOutput, double alpha);
    void copy(SDL_Texture& texture, int width, int height, const stage::Matrix& toOutput, double alpha);

    SDL_Renderer& sdl_;
    FontLibrary fontLibrary_;
    std::array<Owned<TTF_Font, TTF_CloseFont>, stage::Faces.size()> fonts_;
    std::map<Key, Texture> textures_;
    std::vector<Spare> spares_;  ///< The oldest first.
    PixelBuffers pixelBuffers_;
    std::map<TextKey, TextTexture> texts_;
    double zoom_ = 0;
    long drawn_ = 0;
    /// The last frame, kept so that the next one need only mend what has changed in it.
    TexturePtr picture_;
    SDL_Point pictureSize_{};
    std::vector<Drawn> lastDrawn_;
    SDL_Rect damage_{};
};

/// A renderer without a window.
class Canvas {
public:
    Canvas(int width, int height, const Fonts& fonts);

    /// Returns the picture, which is good until the next call.
    SDL_Surface& draw(const stage::Clip& root);
    Renderer& renderer() { return renderer_; }

private:
    SurfacePtr surface_;
    RendererPtr sdl_;
    Renderer renderer_;
};

}  // namespace platform
