#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "stage/pack.h"
#include "tools/bake/piece.h"

namespace bake {

/// A painted recipe, cut down to the part that has paint on it.
struct Painting {
    stage::Image image;  ///< Of no width if nothing was painted.
    Point offset;        ///< Of the image within the recipe's box.
};

/// A WebP of premultiplied pixels, alpha, red, green and blue from the top byte down, row after row, in the
/// quality of the packs' pictures.
std::string encodeWebp(const std::uint32_t* pixels, int width, int height);

/// Paints recipes on all cores, and keeps each result in a folder under the recipe's digest.
class Painter {
public:
    explicit Painter(std::filesystem::path cache);

    /// Returns the number under which the painting can be had after finish().
    std::size_t order(Recipe recipe);
    void finish();
    const Painting& painting(std::size_t number) const { return jobs_[number].painting; }
    /// How many paintings were not in the cache.
    std::size_t painted() const;

private:
    struct Job {
        std::filesystem::path file;
        std::optional<Recipe> recipe;  ///< None if the painting came from the cache.
        Painting painting;
    };

    std::filesystem::path cache_;
    std::vector<Job> jobs_;
    std::map<std::string, std::size_t> numbers_;
};

}  // namespace bake
