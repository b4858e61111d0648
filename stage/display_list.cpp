#include "stage/display_list.h"

#include <algorithm>

namespace stage {
namespace {

/// What is to be foreseen besides the frame shown: the pictures of so many frames to come.
struct Foresight {
    int frames = 0;
    std::vector<Coming>& coming;
};

bool onScreen(const Image& image, const Matrix& map) {
    return map(Rect::sized(0, 0, image.width, image.height)).overlaps(Screen);
}

/// What an item shows once a coming frame brings it: a picture, or a child at its first frame.
void arriving(const Item& item, const PackPtr& pack, const Matrix& toStage, int ahead,
              std::vector<Coming>& coming) {
    if (const auto* picture = std::get_if<Picture>(&item.content)) {
        const Matrix map = toStage * picture->matrix;
        if (onScreen(*picture->image, map)) coming.push_back({&pack, picture->image, map, ahead});
    } else if (const auto* placement = std::get_if<Placement>(&item.content)) {
        if (placement->hidden || placement->alpha <= 0) return;
        const Matrix map = toStage * placement->matrix;
        for (const Item& inner : placement->symbol->items) {
            if (inner.frames.contains(1)) arriving(inner, pack, map, ahead, coming);
        }
    }
}

/// The pictures that a playing clip's next frames bring, as its timeline will step: round its loop, and up to
/// the frame on which it stops. Something arrives where one of its spans starts, unless it stood on the frame
/// before, so each item is looked at once and not once a frame.
void foresee(const Clip& clip, const Matrix& toStage, int frames, std::vector<Coming>& coming) {
    const Symbol& symbol = clip.symbol();
    const int count = symbol.frameCount;
    const auto stepsTo = [count, now = clip.frame()](int frame) {
        return ((frame - now) % count + count) % count;
    };
    int last = frames;
    for (const int stop : symbol.stops) {
        if (const int steps = stepsTo(stop); steps > 0) last = std::min(last, steps);
    }
    for (const Item& item : symbol.items) {
        for (const FrameSet::Span& span : item.frames.spans) {
            if (span.first > count || span.first > span.last) continue;
            const int ahead = stepsTo(span.first);
            if (ahead < 1 || ahead > last || item.frames.contains(span.first == 1 ? count : span.first - 1))
                continue;
            arriving(item, clip.pack(), toStage, ahead, coming);
        }
    }
}

/// The pictures that a play set to come will bring, from its first frame up to the frame on which it stops;
/// what the clip shows now does not come anew.
void foreseePlay(const Clip& clip, const Clip::ComingPlay& play, const Matrix& toStage, int frames,
                 std::vector<Coming>& coming) {
    const Symbol& symbol = clip.symbol();
    const int from = std::clamp(play.from, 1, symbol.frameCount);
    // The frame of the clip's frame rate on which the play will have started: at least the next.
    const int first = std::max(1, int((play.in.count() * clip.frameRate() + 999) / 1000));
    int last = symbol.frameCount;
    for (const int stop : symbol.stops) {
        if (stop >= from) last = std::min(last, stop);
    }
    last = std::min(last, from + frames - first);
    for (const Item& item : symbol.items) {
        if (item.frames.contains(clip.frame())) continue;
        for (int frame = from; frame <= last; ++frame) {
            if (!item.frames.contains(frame)) continue;
            arriving(item, clip.pack(), toStage, first + frame - from, coming);
            break;
        }
    }
}

void collect(const Clip& clip, const Matrix& parentToStage, double parentAlpha,
             const std::optional<Glow>& halo, std::vector<Drawing>& list, const Foresight* foresight) {
    const double alpha = parentAlpha * clip.alpha();
    if (!clip.visible() || alpha <= 0) return;
    if (clip.glow() && !halo) collect(clip, parentToStage, parentAlpha, clip.glow(), list, nullptr);

    const Matrix toStage = parentToStage * clip.matrix();
    if (foresight && clip.playing()) foresee(clip, toStage, foresight->frames, foresight->coming);
    if (const auto play = foresight ? clip.comingPlay() : std::nullopt)
        foreseePlay(clip, *play, toStage, foresight->frames, foresight->coming);
    for (const Clip::Layer& layer : clip.layers()) {
        if (layer.child) {
            collect(*layer.child, toStage, alpha, halo, list, foresight);
        } else if (const auto* picture = std::get_if<Picture>(&layer.item->content)) {
            const Matrix map = toStage * picture->matrix;
            if (onScreen(*picture->image, map))
                list.push_back({Drawing::Bitmap{&clip.pack(), picture->image, halo}, map, alpha});
        }
    }
    if (halo) return;
    if (clip.symbol().field && !clip.text().empty()) {
        list.push_back({Drawing::Text{&*clip.symbol().field, &clip.text()}, toStage, alpha});
    }
    if (clip.line()) list.push_back({&*clip.line(), toStage, alpha});
}

}  // namespace

std::vector<Drawing> displayList(const Clip& root) {
    std::vector<Drawing> list;
    collect(root, {}, 1, std::nullopt, list, nullptr);
    return list;
}

std::vector<Drawing> displayList(const Clip& root, int frames, std::vector<Coming>& coming) {
    coming.clear();
    std::vector<Drawing> list;
    const Foresight foresight{frames, coming};
    collect(root, {}, 1, std::nullopt, list, &foresight);
    std::stable_sort(coming.begin(), coming.end(),
                     [](const Coming& a, const Coming& b) { return a.ahead < b.ahead; });
    return list;
}

}  // namespace stage
