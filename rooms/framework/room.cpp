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
        classes_[name] = [this, &kind = kind](Clip& linked) { return kind(*this, linked); };
    }
    classes_["Scenery"] = [this](Clip& linked) { return std::make_unique<Scenery>(*this, linked); };

    for (View& view : plan_.views) {
        if (view.backButton.empty() && !view.parent.empty()) view.backButton = form().backButton;
        if (!view.backButton.empty()) backButtons_.insert(view.backButton);
        for (const auto& [button, wall] : view.turns) turnButtons_.insert(button);
    }
    covers_[form().panels.cover] = false;
    if (!form().cover.empty()) covers_[form().cover] = false;
}

void Room::onBuilt() {
    bar_.emplace(clip_, form().bar, plan_.objectCount);
    for (const std::string& button : backButtons_) {
        clip_.child(button).arm(form().backOn, "backfun", [this](auto&) {
            if (form().backDelay == 0ms) return backfun();
            clip_.after(form().backDelay, [this] { backfun(); });
        });
    }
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
    if (!view) return;
    clip_.stop();
    ++entries_;
    restored_.clear();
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

// Late steps

namespace {

/// The frame of the last state reached, or 0.
int reached(Room& room, const States& states) {
    const auto last =
        std::find_if(states.rbegin(), states.rend(), [&](auto& state) { return state.first(room); });
    return last == states.rend() ? 0 : last->second;
}

}  // namespace

void Room::restore(Clip& clip, const std::shared_ptr<const States>& states) {
    const int frame = reached(*this, *states);
    const auto same = [&](const Restored& row) {
        return row.clip.lock().get() == &clip && row.states == states;
    };
    if (const auto row = std::find_if(restored_.begin(), restored_.end(), same); row != restored_.end()) {
        row->frame = frame;
    } else {
        restored_.push_back({clip.weak_from_this(), states, frame});
    }
    if (frame != 0) clip.show(frame);
}

void Room::runLate(const Clip& gone, const std::string& place, const std::function<void()>& step) {
    const int entries = entries_;
    step();
    if (entries_ != entries || ended_) return;

    // Each clip goes where the view's restores now send it, the last that reaches a state winning, as in an
    // entry. One whose frame they leave as it was is left alone, in case it has played on since.
    struct Move {
        stage::ClipPtr clip;
        int before = 0, now = 0;
    };
    std::vector<Move> moves;
    for (Restored& row : restored_) {
        stage::ClipPtr clip = row.clip.lock();
        if (!clip || clip->removed()) continue;
        auto move = std::find_if(moves.begin(), moves.end(), [&](const Move& m) { return m.clip == clip; });
        if (move == moves.end()) move = moves.insert(moves.end(), {clip});
        const int now = reached(*this, *row.states);
        if (row.frame != 0) move->before = row.frame;
        if (now != 0) move->now = now;
        row.frame = now;
    }
    bool thingMoved = false;
    Clip* thing = clip_.find(place);
    // A frame's script may run restores of its own, or even leave the view.
    for (const Move& move : moves) {
        if (move.now == 0 || move.now == move.before || move.clip->removed()) continue;
        thingMoved = thingMoved || move.clip.get() == thing;
        move.clip->show(move.now);
    }
    thing = clip_.find(place);
    if (!thingMoved && thing && thing != &gone && !thing->removed() && thing->className() == gone.className())
        thing->showAnew();
}

std::string Room::placeOf(const Clip& clip) const {
    const std::string room = clip_.path(), path = clip.path();
    if (&clip == &clip_) return {};
    if (room.empty()) return path;
    return path.starts_with(room + '.') ? path.substr(room.size() + 1) : path;
}

void Room::turn(const std::string& button) {
    if (const View* from = shownView(); from && from->turns.contains(button)) goTo(from->turns.at(button));
}

void Room::backfun() {
    plan_.onBack(*this, clip_);
    if (backarray_.empty()) return;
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
    clip_.after(400ms, [this] { tweeningFunc(); });
}

void Room::tweeningFunc() {
    shell_.stopSlot(plan_.level);
    clip_.after(form().leaveDelay, [this] { shell_.leaveFor(plan_.exit); });
}

}  // namespace rooms
