#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "rooms/framework/form.h"
#include "rooms/framework/step.h"

namespace rooms {

struct View {
    std::string label;
    /// Where back leads. A main view has none, and so no back button.
    std::string parent;
    /// Wires the view's controls and restores its clips, which are built anew at each entry, from the flags.
    Step entry;
    /// A button that stands in for the form's own on this view.
    std::string backButton;
    /// The arrows that turn from this wall to another, and where each leads. Other views hide them.
    std::map<std::string, std::string> turns;
};

/// One bar object gathered from several pieces, with their count on its icon.
struct CountedObject {
    int object;
    std::string piece;      ///< The pieces are named by this and a number,
    std::string pieceFlag;  ///< and so are their taken flags.
    int pieces;
    std::string text;  ///< The count's text field in the icon, if it has one.
    /// Set once all pieces are held; before that the object fits no target. Empty if a single piece can be
    /// used.
    std::string completeFlag;
};

/// An object that is examined, not used: selecting it opens its panel.
struct ItemPanel {
    int object;
    std::string panel;
    std::string close;
    /// If this holds when the panel closes, the object leaves the bar.
    Condition spent = never();
    Step onOpen;
    Step onClose;
    /// Where this panel stands when open, if not where the form has them.
    std::optional<stage::Point> place;
};

/// A row of the use table. The object leaves the bar (or loses a piece), the flag is set, and `then` runs.
struct Use {
    /// The number after the form's prefix, or the whole instance name.
    std::variant<int, std::string> target;
    /// Any one of these fits.
    std::vector<int> objects;
    Condition when;
    /// The flag that says the target is filled, after which it takes nothing more. Left out, it is the used
    /// flag of the target's number. Empty, there is none.
    std::optional<std::string> sets;
    /// The object stays in its slot.
    bool keeps = false;
    Step then;
};

/// Makes the code behind a linked class.
using ClipKind = std::function<std::unique_ptr<stage::Behaviour>(Room&, Clip&)>;
using ClipKinds = std::map<std::string, ClipKind>;

inline ClipKinds operator+(ClipKinds some, ClipKinds more) {
    some.merge(more);
    return some;
}

/// All that one room is. A new one is drawn up for each play.
struct Plan {
    int level;
    Form form;
    /// Every flag. Reading or writing any other is an error.
    Names flags;
    std::vector<View> views;
    int objectCount;
    std::vector<CountedObject> counted;
    std::vector<ItemPanel> panels;
    std::vector<Use> uses;
    /// Clips and puzzles, by linked class name.
    ClipKinds classes;

    Step onStart;  ///< At each room start, once the covers are down.
    Step onTake;   ///< After an object has gone into the bar.
    Step onBack;   ///< Before back leaves the view.
    std::string exit = "escapepage";
};

}  // namespace rooms
