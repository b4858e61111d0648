#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "rooms/framework/inventory_bar.h"
#include "rooms/framework/objects.h"
#include "rooms/framework/plan.h"
#include "shell/room_host.h"

namespace rooms {

/// One play of a level: the code behind the clip whose frames are the views. It does what its plan says, and
/// holds all state that outlasts a view.
class Room final : public stage::Behaviour {
public:
    using Flags = std::map<std::string, bool, std::less<>>;

    Room(Clip& clip, shell::RoomHost& shell, Plan plan);

    Clip& clip() const { return clip_; }
    shell::RoomHost& shell() const { return shell_; }
    const Plan& plan() const { return plan_; }
    const Form& form() const { return plan_.form; }
    InventoryBar& bar() { return *bar_; }
    Objects& objects() { return objects_; }

    // A flag that the plan does not declare is a stage::ArtError.
    bool is(std::string_view flag) const;
    void set(std::string_view flag, bool value = true);
    const Flags& flags() const { return flags_; }

    std::string_view view() const { return clip_.label(); }
    /// Moves to a view, or refreshes it if it is the one shown. Once the end step has begun, it does nothing.
    void goTo(std::string_view label);
    /// Enters the shown view anew, so that it catches up with flags that were set meanwhile.
    void refresh();

    // Late steps: a delay that ends after its view has been left.

    /// Shows a clip at the frame of the last of its states that has been reached, and keeps the states while
    /// the view is shown, for runLate().
    void restore(Clip& clip, const std::shared_ptr<const States>& states);
    /// Runs a late step, begun on `gone`, whose view the player has left. Unless the step moves the room,
    /// whose entry then restores all, or the end has begun, the shown view catches up with the flags without
    /// being built anew, so that whatever the player is doing meanwhile goes on. Clips that the view's
    /// restores have set go on to the frames that these now call for, and the same thing, if it stands at
    /// `place` in this view too, arrives at its frame anew, so that its own scripts restore it. Scenery
    /// follows the flags by itself.
    void runLate(const Clip& gone, const std::string& place, const std::function<void()>& step);
    /// Where a clip stands, counted from the room.
    std::string placeOf(const Clip& clip) const;

    /// An animation takes or lets go of a cover; the empty name is the form's. An open panel keeps its own up
    /// anyway.
    void holdCover(const std::string& cover, bool held);
    void updateCovers();

    /// The end step. It runs once, however often it is asked for.
    void end();
    bool ended() const { return ended_; }

private:
    void onBuilt() override;
    void onFrame(int frame) override;
    const stage::ClassTable* classes() const override { return &classes_; }

    /// The plan's row for the view that is shown, if it has one.
    const View* shownView() const;
    void turn(const std::string& button);
    void backfun();
    void startGame();
    void tweeningFunc();

    Clip& clip_;
    shell::RoomHost& shell_;
    Plan plan_;
    stage::ClassTable classes_;
    Flags flags_;
    std::optional<InventoryBar> bar_;
    Objects objects_{*this};

    struct Restored {
        std::weak_ptr<Clip> clip;
        std::shared_ptr<const States> states;
        int frame;  ///< 0 while no state has been reached.
    };
    /// The restores that have run since the shown view was entered.
    std::vector<Restored> restored_;
    /// Counts the entries of views.
    int entries_ = 0;

    std::set<std::string> backButtons_;
    std::set<std::string> turnButtons_;
    Names backarray_;
    /// Every cover that has been used, and whether an animation is holding it up.
    std::map<std::string, bool> covers_;
    bool gamestart_ = false;
    bool ended_ = false;
};

/// The linked class of a room that follows a plan.
shell::RoomClass roomClass(std::function<Plan()> plan);

}  // namespace rooms
