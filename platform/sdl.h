#pragma once

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

template <auto Destroy>
struct Destroyer {
    void operator()(auto* object) const { Destroy(object); }
};

/// Owns an object of SDL's, given the function that frees it.
template <typename T, auto Destroy>
using Owned = std::unique_ptr<T, Destroyer<Destroy>>;

using SurfacePtr = Owned<SDL_Surface, SDL_FreeSurface>;
using TexturePtr = Owned<SDL_Texture, SDL_DestroyTexture>;
using RendererPtr = Owned<SDL_Renderer, SDL_DestroyRenderer>;

/// Hands a new object on, or throws with SDL's reason why there is none.
template <typename T>
T* orThrow(T* made, const std::string& what) {
    if (!made) throw std::runtime_error("cannot " + what + ": " + SDL_GetError());
    return made;
}

}  // namespace platform
