/*
 * Keeps the held objects in a list and derives the bar's picture from it. Each change made here
 * ends in layOut, which sets positions, glows and arrows anew from the list, the page and the
 * glowing object. Whether an icon is visible is not part of that: putInBar and free set it, and
 * other code may hide an icon whose object is still held.
 */
#include "rooms/framework/inventory_bar.h"

namespace rooms {
namespace {

/// Where the slots before the shown page wait, out of sight.
constexpr stage::Point Parking{0.45, -428.6};
/// The alpha of a disabled arrow at the start, and of the next arrow on the far pages.
constexpr double Resting = 0.58;

/// A disabled arrow keeps the alpha it has, unless it was live or the page has just turned.
void setArrow(Clip& arrow, Clip& blocker, bool enabled, double dimmed, bool turned) {
    if (enabled || turned || arrow.alpha() == 1) arrow.setAlpha(enabled ? 1 : dimmed);
    blocker.setVisible(!enabled);
}

}  // namespace

InventoryBar::InventoryBar(Clip& room, BarForm form, int objectCount)
    : room_(room), form_(std::move(form)), clip_(room.child(form_.clip)) {
    for (int object = 1; object <= objectCount; ++object) icons_.push_back(&clip_.child(form_.icon, object));
    // Slots are numbered from `pos1` without a gap, and their count is the bar's capacity. Their
    // homes must be read before the first layOut, which moves them.
    while (Clip* slot = clip_.find(numbered("pos", int(slots_.size()) + 1))) {
        slots_.push_back(slot);
        homes_.push_back(slot->position());
    }
    room.child("next_inv").arm(Event::Press, "movenext_inv", [this](auto&) { turnPage(+1); });
    room.child("prev_inv").arm(Event::Press, "moveprev_inv", [this](auto&) { turnPage(-1); });
    layOut(Resting);
}

void InventoryBar::putInBar(int object) {
    if (holds(object) || held_.size() == slots_.size()) return;
    icon(object).setVisible(true);
    held_.push_back(object);
    layOut(form_.dimmed);
}

void InventoryBar::free(int object) {
    if (std::erase(held_, object) == 0) return;
    icon(object).setVisible(false);
    // The two can differ: after dropSelection an object still glows but is no longer selected.
    if (glowing_ == object || selected_ == object) selected_ = glowing_ = 0;
    layOut(form_.dimmed);
}

void InventoryBar::select(int object) {
    selected_ = glowing_ = object;
    layOut(form_.dimmed);
}

void InventoryBar::clearGlows() {
    glowing_ = 0;
    layOut(form_.dimmed);
}

// Icons are numbered from 1, so 0 matches none and the glows go out too.
void InventoryBar::clearSelection() {
    select(0);
}

void InventoryBar::turnPage(int by) {
    page_ = std::clamp(page_ + by, 0, form_.lastPage);
    layOut(by > 0 && page_ >= 2 ? Resting : form_.dimmed, true);
}

void InventoryBar::layOut(double dimmed, bool turned) {
    const std::size_t first = page_ * PageSize;
    for (Clip* each : icons_)
        each->setGlow(each->number() == glowing_ ? std::optional(IconGlow) : std::nullopt);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const bool taken = i < held_.size();
        // On page 1, slots 0 to 4 are parked and slots 5 to 9 take homes 0 to 4. An icon follows
        // its slot, so after a free the later objects move up by one.
        slots_[i]->setPosition(i < first ? Parking : homes_[i - first]);
        slots_[i]->setGlow(taken && held_[i] == glowing_ ? std::optional(SlotGlow) : std::nullopt);
        if (taken) icon(held_[i]).setPosition(slots_[i]->position());
    }
    // The sixth object is the first to enable the next arrow on page 0, as 6 > 0 + 5.
    const bool more = page_ < form_.lastPage && held_.size() > first + PageSize;
    setArrow(room_.child("next_inv"), room_.child(form_.nextBlocker), more, dimmed, turned);
    setArrow(room_.child("prev_inv"), room_.child(form_.previousBlocker), page_ > 0, dimmed, turned);
}

}  // namespace rooms
