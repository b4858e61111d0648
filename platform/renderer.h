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

    void draw(const stage::Clip& root);
    /// From the stage to the pixels of the output.
    stage::Matrix stageToOutput() const;
    /// Drops all textures, as when the device has lost them.
    void forget() { textures_.clear(); }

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

    struct FontLibrary {
        FontLibrary() { TTF_Init(); }
        ~FontLibrary() { TTF_Quit(); }
    };

    void prepare(const std::vector<stage::Drawing>& list, double zoom);
    void evict();
    void draw(const stage::Drawing::Bitmap& bitmap, const stage::Matrix& toOutput, double alpha);
    void draw(const stage::Drawing::Text& text, const stage::Matrix& toOutput, double alpha);
    void draw(const stage::Line* line, const stage::Matrix& toOutput, double alpha);
    void copy(SDL_Texture& texture, int width, int height, const stage::Matrix& toOutput, double alpha);

    SDL_Renderer& sdl_;
    FontLibrary fontLibrary_;
    std::array<Owned<TTF_Font, TTF_CloseFont>, stage::Faces.size()> fonts_;
    std::map<Key, Texture> textures_;
    double zoom_ = 0;
    long drawn_ = 0;
};

/// A renderer without a window.
class Canvas {
public:
    Canvas(int width, int height, const Fonts& fonts);

    /// Returns the picture, which is good until the next call.
    SDL_Surface& draw(const stage::Clip& root);

private:
    SurfacePtr surface_;
    RendererPtr sdl_;
    Renderer renderer_;
};

}  // namespace platform
