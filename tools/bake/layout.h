#pragma once

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <variant>

#include "stage/pack.h"
#include "tools/bake/piece.h"

namespace bake {

/// Pieces that become one image.
struct Sheet {
    std::vector<Piece> pieces;
    Rect bounds;
    bool through = false;
};

struct ClipPlan;

struct Part {
    stage::FrameSet frames;
    std::variant<Sheet, stage::Area, std::unique_ptr<ClipPlan>> content;
};

/// One placed clip: what the pack will say of it, and its parts from bottom to top.
struct ClipPlan {
    stage::Symbol symbol;        ///< Without items.
    stage::Placement placement;  ///< Without a symbol.
    Matrix toPixels;
    std::deque<Part> parts;
    Rect bounds;       ///< In pixels, over all frames.
    double touch = 0;  ///< The least side, in stage units, over which it takes the pointer.
    bool moves = false;
};

/// Sorts the art of a pack into clips, and all that lies between the clips into as few sheets as depth
/// allows.
class Layout {
public:
    explicit Layout(const std::filesystem::path& file);

    const ClipPlan& root() const { return root_; }
    int frameRate() const { return frameRate_; }
    const LevelData& data() const { return arts_.front().sources().data(); }
    /// Every file that the pack is made from.
    std::vector<std::string> files() const;

private:
    /// How much life the clips of a drawing keep.
    enum class Mode {
        Live,     ///< They have their names and classes.
        Scenery,  ///< They only follow the room's flags.
        Still,    ///< They are painted as a new game finds them.
    };

    struct Context {
        Setting setting;
        ClipPlan* clip;
        std::size_t floor = 0;  ///< The first part of the current view: nothing sinks below it.
        stage::FrameSet frames;
        /// Set inside a clip that has been flattened: the one frame of it that is painted.
        std::optional<int> frozen;
        Mode mode = Mode::Live;
        /// The clips of the scenery that stay live, each with the name and class that it takes.
        std::map<std::string, std::vector<std::string>>* live = nullptr;
        bool through = false;
        bool light = false;
    };

    void visit(const Node& node, Context context);
    void visitScenery(const Node& node, Context context);
    void visitElement(const Node& node, const Context& context);
    void visitContent(const Node& node, const Context& context);
    void beginView(const Node& node, Context& context);
    void addClip(const Node& node, const Attributes& attributes, const Context& context);
    void addPiece(const Node& node, const Context& context);
    void addPictureOfView(const Node& image, Context context);

    // Pieces point into these.
    std::list<Art> arts_;
    std::list<Node> nodes_;

    ClipPlan root_;
    int frameRate_;
    int views_ = 0;
};

}  // namespace bake
