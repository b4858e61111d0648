/*
 * Drives the clip of a level by its plan. A move goes through goTo() to the clip, and the frame it
 * lands on comes back in onFrame(), which stops the clip, pushes the parent, sets the buttons and
 * runs the view's entry. Flags live here rather than in the views, and a change is passed on to
 * the scenery. Entering the main view leads to startGame(), and end() closes goTo() and refresh()
 * for good.
 */
#include "rooms/framework/room.h"

#include <algorithm>
#include <utility>

#include "rooms/framework/scenery.h"

namespace rooms {

shell::RoomClass roomClass(std::function<Plan()> plan) {
    return [plan](Clip& clip, shell::RoomHost& shell) { return std::make_unique<Room>(clip, shell, plan()); };
}

Room::Room(Clip& clip, shell::RoomHost& shell, Plan plan)
    : clip_(clip), shell_(shell), plan_(std::move(plan)) {
    for (const std::string& flag : plan_.flags) flags_[flag] = false;
    for (const auto& [name, kind] : plan_.classes) {
        // Refers to the entry in `plan_`, so the plan's classes must stay in place as long as the
        // room.
        classes_[name] = [this, &kind = kind](Clip& linked) { return kind(*this, linked); };
    }
    classes_["Scenery"] = [this](Clip& linked) { return std::make_unique<Scenery>(*this, linked); };

    for (View& view : plan_.views) {
        // A view with a parent but no button of its own gets the form's. One with neither shows no
        // back button.
        if (view.backButton.empty() && !view.parent.empty()) view.backButton = form().backButton;
        if (!view.backButton.empty()) backButtons_.insert(view.backButton);
        for (const auto& [button, wall] : view.turns) turnButtons_.insert(button);
    }
    covers_[form().panels.cover] = false;
    if (!form().cover.empty()) covers_[form().cover] = false;
}

void Room::onBuilt() {
    // bar() reads this optional unchecked, so it must not be called before this line has run.
    bar_.emplace(clip_, form().bar, plan_.objectCount);
    for (const std::string& button : backButtons_) {
        clip_.child(button).arm(form().backOn, "backfun", [this](auto&) {
            if (form().backDelay == 0ms) return backfun();
            clip_.after(form().backDelay, [this] { backfun(); });
        });
    }
    // The handler keeps a reference to the name, which holds because the elements of a set do not
    // move.
    for (const std::string& button : turnButtons_)
        clip_.child(button).arm(Event::Press, "turn", [this, &button](auto&) { turn(button); });
}

// Flags

bool Room::is(std::string_view flag) const {
    const auto found = flags_.find(flag);
    if (found == flags_.end())
        throw stage::ArtError(clip_.className() + " declares no flag '" + std::string(flag) + "'");
    return found->second;
}

void Room::set(std::string_view flag, bool value) {
    // is() throws for an undeclared flag, so the lookup below cannot fail. An unchanged value ends
    // here and spares the walk through the clips.
    if (is(flag) == value) return;
    flags_.find(flag)->second = value;
    clip_.forEach([](Clip& clip) {
        if (Scenery* scenery = clip.as<Scenery>()) scenery->follow();
    });
}

// Views

const View* Room::shownView() const {
    const auto found = std::find_if(plan_.views.begin(), plan_.views.end(),
                                    [shown = view()](const View& row) { return row.label == shown; });
    return found == plan_.views.end() ? nullptr : &*found;
}

void Room::onFrame(int) {
    const View* view = shownView();
    // A frame without a row in the plan does not stop the clip.
    if (!view) return;
    clip_.stop();
    // However the view was reached, the top of the stack is its parent.
    if (!view->parent.empty()) backarray_.push_back(view->parent);
    for (const std::string& button : backButtons_) clip_.child(button).setVisible(button == view->backButton);
    for (const std::string& button : turnButtons_)
        clip_.child(button).setVisible(view->turns.contains(button));
    if (view->label == form().mainView) clip_.after(form().startDelay, [this] { startGame(); });
    view->entry(*this, clip_);
}

void Room::goTo(std::string_view label) {
    if (label == view()) return refresh();
    if (!ended_) clip_.show(label);
}

void Room::refresh() {
    if (!ended_) clip_.showAnew();
}

void Room::turn(const std::string& button) {
    if (const View* from = shownView(); from && from->turns.contains(button)) goTo(from->turns.at(button));
}

void Room::backfun() {
    plan_.onBack(*this, clip_);
    if (backarray_.empty()) return;
    // Taken off the stack before the move, since entering the parent pushes the parent's own
    // parent.
    const std::string parent = std::move(backarray_.back());
    backarray_.pop_back();
    goTo(parent);
}

// Covers

void Room::holdCover(const std::string& cover, bool held) {
    covers_[cover.empty() ? form().cover : cover] = held;
    updateCovers();
}

void Room::updateCovers() {
    const bool panelOpen = objects_.openPanel() != nullptr;
    for (const auto& [cover, held] : covers_) {
        // The panels' cover has two reasons to be up, so closing a panel does not lower it while
        // an animation still holds it.
        clip_.child(cover).setVisible(held || (panelOpen && cover == form().panels.cover));
    }
    // An animation under the same cover is there to be seen: only a panel dims the room.
    if (Clip* shade = clip_.child(form().panels.cover).find("shade")) shade->setVisible(panelOpen);
    shell_.coverOptions(panelOpen && form().panels.coversOptions);
}

// Start and end

void Room::startGame() {
    if (form().startLowersCovers) {
        for (auto& [cover, held] : covers_) held = false;
    }
    updateCovers();
    // Runs after each entry of the main view, whereas the slot and the icons below are started
    // once.
    plan_.onStart(*this, clip_);
    if (std::exchange(gamestart_, true)) return;
    shell_.startSlot(plan_.level);
    objects_.armIcons();
}

void Room::end() {
    if (std::exchange(ended_, true)) return;
    shell_.hideOptions();
    shell_.scoreFunc(plan_.level);
    shell_.incFunc();
    // Two waits follow, 400 ms and then the form's `leaveDelay`, before the shell leaves for the
    // plan's exit.
    clip_.after(400ms, [this] { tweeningFunc(); });
}

void Room::tweeningFunc() {
    shell_.stopSlot(plan_.level);
    clip_.after(form().leaveDelay, [this] { shell_.leaveFor(plan_.exit); });
}

}  // namespace rooms
