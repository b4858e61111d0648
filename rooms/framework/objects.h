#pragma once

#include <map>
#include <string>

#include "rooms/framework/plan.h"

namespace rooms {

/// What the player does with objects: takes them, selects them, examines them in panels and uses them on
/// targets.
class Objects {
public:
    // The names of the handlers, by which tools can tell a pickup from a target.
    static constexpr std::string_view TakeHandler = "addstoragefunction";
    static constexpr std::string_view UseHandler = "hitobject";

    explicit Objects(Room& room) : room_(room) {}

    /// Arms a pickup or a counted piece, whichever its name says it is, and hides it if it has been taken.
    void offer(Clip& pickup);
    void offerPiece(int object, Clip& piece);
    void hideIfTaken(Clip& pickup);
    /// How many pieces of a counted object are held.
    int count(int object) const;

    /// Makes the icons answer presses.
    void armIcons();
    const ItemPanel* openPanel() const { return openPanel_; }

    void armTarget(Clip& target);
    bool isTargetOf(const Use& use, const Clip& target) const;
    /// Runs the row of the use table that fits the selected object and this target. A miss changes nothing.
    bool tryUse(const Clip& target);
    /// Takes an object out of the bar, or a piece off a counted one.
    void spend(int object);
    /// Takes a piece off a counted object, which keeps its slot even if that was the last.
    void lowerCount(int object);

private:
    const CountedObject* countedObject(int object) const;
    const CountedObject* setOf(const Clip& pickup) const;
    std::string takenFlag(const Clip& pickup, const CountedObject* set) const;
    void arm(Clip& pickup, const CountedObject* set);
    void changeCount(const CountedObject& set, int by);

    void selectfun(int object);
    void openItemPanel(const ItemPanel& row);
    void closeItemPanel(const ItemPanel& row);

    void hitobject(const Clip& target);
    std::string filledFlag(const Use& use) const;
    bool fits(const Use& use, const Clip& target, int object) const;

    Room& room_;
    std::map<int, int> counts_;
    const ItemPanel* openPanel_ = nullptr;
};

}  // namespace rooms
