#include "stage/display_list.h"

namespace stage {
namespace {

void collect(const Clip& clip, const Matrix& parentToStage, double parentAlpha,
             const std::optional<Glow>& halo, std::vector<Drawing>& list) {
    const double alpha = parentAlpha * clip.alpha();
    if (!clip.visible() || alpha <= 0) return;
    if (clip.glow() && !halo) collect(clip, parentToStage, parentAlpha, clip.glow(), list);

    const Matrix toStage = parentToStage * clip.matrix();
    for (const Clip::Layer& layer : clip.layers()) {
        if (layer.child) {
            collect(*layer.child, toStage, alpha, halo, list);
        } else if (const auto* picture = std::get_if<Picture>(&layer.item->content)) {
            const Matrix map = toStage * picture->matrix;
            if (map(Rect::sized(0, 0, picture->image->width, picture->image->height)).overlaps(Screen)) {
                list.push_back({Drawing::Bitmap{&clip.pack(), picture->image, halo}, map, alpha});
            }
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
    collect(root, {}, 1, std::nullopt, list);
    return list;
}

}  // namespace stage
