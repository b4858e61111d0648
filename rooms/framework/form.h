#pragma once

#include <optional>
#include <string>

#include "rooms/framework/step.h"

namespace rooms {

/// How the inventory bar of a family of rooms is named and paged.
struct BarForm {
    std::string clip = "storagedevice";
    std::string icon = "stobj";
    std::string nextBlocker = "nhit";
    std::string previousBlocker = "phit";
    int lastPage = 3;
    /// The alpha of an arrow that a take, a free or a page move has disabled.
    double dimmed = 0.5;
};

/// How item panels come and go.
struct PanelForm {
    std::string cover = "panel_stop_mc";
    /// Whether an open panel also covers the shell's options button.
    bool coversOptions = true;
    Event closeOn = Event::Click;
    std::optional<stage::Point> from;  ///< None: from wherever the panel is.
    stage::Point open{557, 309};
    Ms opening = 500ms;                                                 ///< 0: it is there at once.
    std::optional<stage::Point> closed = stage::Point{594.15, 1406.3};  ///< None: it is hidden at once.
    Ms closing = 1000ms;
    /// This and an object's number is the flag that opening its panel sets. Empty if there is none.
    std::string openedFlag;
};

/// All that differs between the families of rooms. The defaults are the form of levels 6 and 7.
struct Form {
    std::string mainView = "bg1";
    Ms startDelay = 10ms;  ///< From each entry of the main view to the room start.
    Ms leaveDelay = 0ms;   ///< Added to the 400 ms from the end step to the shell's next screen.

    std::string backButton = "back_btn";
    Event backOn = Event::Press;
    Ms backDelay = 0ms;

    std::string cover = "stop_mc";  ///< The cover of animations; empty if the room has none.
    /// Whether the room start takes the covers from any animation that holds them.
    bool startLowersCovers = true;

    std::string takenFlag = "th";
    std::string target = "hitstobj";
    std::string usedFlag = "use";
    Event useOn = Event::Press;
    bool missKeepsSelection = false;
    /// Whether a selection that outlasts a miss still shows.
    bool missKeepsGlow = true;

    BarForm bar;
    PanelForm panels;
};

/// Level 1.
Form firstForm();
/// Levels 2 to 5.
Form earlyForm();
/// Level 8.
Form threeWallForm();
/// Levels 9 to 14.
Form lateForm();

}  // namespace rooms
