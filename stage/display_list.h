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

/// A picture that a playing clip will bring on one of its coming frames, placed as it would be drawn now.
struct Coming {
    const PackPtr* pack;
    const Image* image;
    Matrix toStage;
    /// How many frames of its clip from now: 1 for the next.
    int ahead = 1;
};

/// All that is on the screen, bottom to top: the whole of what a renderer needs to know.
std::vector<Drawing> displayList(const Clip& root);
/// The same, and in `coming` the pictures that the clips playing on the screen will bring on their next
/// `frames` frames, soonest first; what a clip shows already is left out. A clip plays on round its loop and
/// up to its next stop; a stopped clip brings nothing unless it is set to play (Clip::playAfter()) within
/// those frames, and a child that a coming frame brings is foreseen at its first frame.
std::vector<Drawing> displayList(const Clip& root, int frames, std::vector<Coming>& coming);

}  // namespace stage
