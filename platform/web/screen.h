#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "stage/display_list.h"

namespace platform::web {

/// Draws a stage on the page's canvas, as large as it fits, in the middle. The browser decodes the pictures
/// in the background; until all that a picture needs are in, the last one stays on the canvas. The pictures
/// that playing clips bring on their next frames are asked for ahead, so that an animation keeps up.
class Screen {
public:
    /// The addresses of the fonts of `stage::Faces`. A font is fetched once a text first needs it, and a
    /// frame with text waits for its font as it waits for its pictures.
    using Fonts = std::array<std::string, stage::Faces.size()>;

    explicit Screen(Fonts fonts);

    /// Says whether it drew; if not, it waits for pictures and `decoded` tells when to try again.
    bool draw(const stage::Clip& root);
    /// Asks for the pictures of the stage as it stands, for the next frame, without drawing: the view that a
    /// tap brings is decoded from the tap on, not from the frame after it.
    void ask(const stage::Clip& root);
    /// The browser has decoded a picture, or found it damaged. Says whether the last frame drawn, or tried,
    /// or the next, needs it.
    bool decoded(int id, bool good);
    /// From the stage to the canvas's pixels.
    stage::Matrix stageToOutput() const;
    /// Fetches a face's font before any text needs it.
    void loadFont(int face);
    /// A face's font has come, or cannot be had. Says whether the last frame drawn, or tried, needed it.
    bool fontLoaded(int face, bool good);

private:
    enum class State { Decoding, Ready, Damaged };
    /// A font that cannot be had leaves its texts to the browser's own.
    enum class Font { Unasked, Coming, Ready, Missing };
    struct Texture {
        std::weak_ptr<const stage::Pack> pack;
        int id = 0;
        State state = State::Decoding;
        int width = 0;
        int height = 0;
        int margin = 0;
        /// The copy resampled to the size at which the picture was first drawn upright, if it needs one.
        int fitWidth = 0;
        int fitHeight = 0;
        /// The last frame that showed it, or was to; 0 for a picture decoded ahead and not shown yet.
        long lastDrawn = 0;
        /// The last frame for which it was among the pictures to come.
        long wanted = 0;
    };
    using Key = std::pair<const stage::Image*, std::optional<stage::Glow>>;

    Texture* prepare(const stage::Drawing::Bitmap& bitmap, const stage::Matrix& toOutput, long frame);
    Texture planned(const stage::PackPtr& pack, const stage::Image& image,
                    const stage::Matrix& toOutput) const;
    void decode(std::map<Key, Texture>::value_type& texture);
    void decodeAhead(const std::vector<stage::Coming>& coming, const stage::Matrix& toOutput);
    void makeHalo(Texture& halo, const stage::Image& image, const Texture& picture, const stage::Glow& glow,
                  const stage::Matrix& toOutput);
    static std::size_t bytes(const Texture& texture);
    void evict();
    void forget(std::map<Key, Texture>::iterator texture);
    void draw(const stage::Drawing::Bitmap& bitmap, const stage::Matrix& toOutput, double alpha);
    void draw(const stage::Drawing::Text& text, const stage::Matrix& toOutput, double alpha);
    void draw(const stage::Line* line, const stage::Matrix& toOutput, double alpha);

    Fonts fontAddresses_;
    std::array<Font, stage::Faces.size()> fonts_{};
    std::array<long, stage::Faces.size()> fontWanted_{};
    std::map<Key, Texture> textures_;
    std::map<int, Key> decoding_;
    std::vector<stage::Coming> coming_;
    int nextId_ = 1;
    long drawn_ = 0;
};

}  // namespace platform::web
