#pragma once

#include <variant>
#include <vector>

#include "stage/clip.h"

namespace stage {

/// One thing to draw. It points into the display tree, so it is good until the stage next runs.
struct Drawing {
    struct Bitmap {
        const PackPtr* pack;
        const Image* image;
        /// Set to draw the halo of the image instead of the image.
        std::optional<Glow> halo;
    };
    struct Text {
        const TextField* field;
        const std::string* text;
    };

    std::variant<Bitmap, Text, const Line*> what;
    Matrix toStage;
    double alpha = 1;
};

/// All that is on the screen, bottom to top: the whole of what a renderer needs to know.
std::vector<Drawing> displayList(const Clip& root);

}  // namespace stage
