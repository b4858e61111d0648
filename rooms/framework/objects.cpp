/*
 * Handles objects through the handlers it arms on clips: a pickup sets its flag and enters the
 * bar, an icon selects its object and may open a panel, and a target looks for a fitting row in
 * the plan's use table. Names and timings come from the form. Progress is kept in the room's
 * flags, the bar, the piece counts and the open panel. Handlers and openPanel_ point into the
 * plan's tables, so those must not be changed while the room is in use.
 */
#include "rooms/framework/objects.h"

#include <algorithm>

#include "rooms/framework/room.h"

namespace rooms {
namespace {

template <typename Row>
const Row* rowFor(const std::vector<Row>& table, int object) {
    const auto found =
        std::find_if(table.begin(), table.end(), [object](const Row& row) { return row.object == object; });
    return found == table.end() ? nullptr : &*found;
}

}  // namespace

// Taking

const CountedObject* Objects::countedObject(int object) const {
    return rowFor(room_.plan().counted, object);
}

// The whole name must match, prefix and number, so a clip whose name merely starts like a piece is
// an ordinary pickup. Sets without a piece name are passed over here; offerPiece finds them by
// object.
const CountedObject* Objects::setOf(const Clip& pickup) const {
    for (const CountedObject& set : room_.plan().counted) {
        if (!set.piece.empty() && pickup.name() == numbered(set.piece, pickup.number())) return &set;
    }
    return nullptr;
}

std::string Objects::takenFlag(const Clip& pickup, const CountedObject* set) const {
    return numbered(set ? set->pieceFlag : room_.form().takenFlag, pickup.number());
}

void Objects::offer(Clip& pickup) {
    arm(pickup, setOf(pickup));
}

void Objects::offerPiece(int object, Clip& piece) {
    arm(piece, countedObject(object));
}

void Objects::hideIfTaken(Clip& pickup) {
    if (room_.is(takenFlag(pickup, setOf(pickup)))) pickup.setVisible(false);
}

void Objects::arm(Clip& pickup, const CountedObject* set) {
    const std::string flag = takenFlag(pickup, set);
    if (room_.is(flag)) pickup.setVisible(false);
    pickup.arm(Event::Press, TakeHandler, [this, &pickup, set, flag](auto&) {
        pickup.setVisible(false);
        if (room_.is(flag)) return;  // A second picture of a thing that was taken in this very view.
        // The flag, the count and the bar are all up to date before onTake runs, so its steps can
        // test them. For a further piece of a set already in the bar, putInBar does nothing and
        // only the count rises.
        room_.set(flag);
        if (set) changeCount(*set, +1);
        room_.bar().putInBar(set ? set->object : pickup.number());
        room_.plan().onTake(room_, room_.clip());
    });
}

int Objects::count(int object) const {
    const auto found = counts_.find(object);
    return found == counts_.end() ? 0 : found->second;
}

void Objects::changeCount(const CountedObject& set, int by) {
    const int count = counts_[set.object] += by;
    if (!set.text.empty()) room_.bar().icon(set.object).child(set.text).setText(std::to_string(count));
    // The flag is set when the count reaches the full number and is not cleared as pieces are
    // spent. With four pieces, the flag comes at 4 and stays at 3, so fits still lets the
    // remaining ones be used.
    if (count == set.pieces && !set.completeFlag.empty()) room_.set(set.completeFlag);
}

// Selecting and examining

void Objects::armIcons() {
    for (int object = 1; object <= room_.plan().objectCount; ++object) {
        room_.bar().icon(object).arm(Event::Press, "selectfun", [this, object](auto&) { selectfun(object); });
    }
}

void Objects::selectfun(int object) {
    room_.bar().select(object);
    const ItemPanel* row = rowFor(room_.plan().panels, object);
    // While a panel is open, pressing another icon only selects its object.
    if (row && !openPanel_) openItemPanel(*row);
}

void Objects::openItemPanel(const ItemPanel& row) {
    const PanelForm& form = room_.form().panels;
    // openPanel_ changes before the covers are updated, here and on closing, so whatever runs from
    // then on sees the new state through openPanel().
    openPanel_ = &row;
    if (!form.openedFlag.empty()) room_.set(numbered(form.openedFlag, row.object));
    room_.updateCovers();
    room_.bar().dropSelection();
    room_.bar().icon(row.object).setVisible(false);

    Clip& panel = room_.clip().child(row.panel);
    const stage::Point place = row.place.value_or(form.open);
    panel.setVisible(true);
    panel.setPosition(form.opening == 0ms ? place : form.from.value_or(panel.position()));
    panel.tween(form.opening, {.x = place.x, .y = place.y});
    panel.child(row.close).arm(form.closeOn, "closefunc", [this, &row](auto&) { closeItemPanel(row); });
    row.onOpen(room_, room_.clip());
}

void Objects::closeItemPanel(const ItemPanel& row) {
    // The button can be pressed again while its panel slides out.
    if (openPanel_ != &row) return;
    openPanel_ = nullptr;
    room_.updateCovers();

    const PanelForm& form = room_.form().panels;
    Clip& panel = room_.clip().child(row.panel);
    if (form.closed) {
        panel.tween(form.closing, {.x = form.closed->x, .y = form.closed->y});
    } else {
        panel.setVisible(false);
    }
    row.onClose(room_, room_.clip());

    InventoryBar& bar = room_.bar();
    // This also puts out the glow that dropSelection left on opening, and ends any selection made
    // while the panel was open. A spent object must be freed before the last line, which shows the
    // icon again only if the object is still held.
    bar.clearSelection();
    if (row.spent(room_)) bar.free(row.object);
    bar.icon(row.object).setVisible(bar.holds(row.object));
}

// Using

void Objects::armTarget(Clip& target) {
    target.arm(room_.form().useOn, UseHandler, [this, &target](auto&) { hitobject(target); });
}

bool Objects::isTargetOf(const Use& use, const Clip& target) const {
    const int* number = std::get_if<int>(&use.target);
    return target.name() ==
           (number ? numbered(room_.form().target, *number) : std::get<std::string>(use.target));
}

// An explicit `sets` wins, even an empty one. Without it a numbered target gets a flag from the
// form, such as `use3` for 3, and a named target gets none, so its row can fit again and again.
std::string Objects::filledFlag(const Use& use) const {
    const int* number = std::get_if<int>(&use.target);
    return use.sets.value_or(number ? numbered(room_.form().usedFlag, *number) : "");
}

bool Objects::fits(const Use& use, const Clip& target, int object) const {
    if (std::count(use.objects.begin(), use.objects.end(), object) == 0 || !isTargetOf(use, target))
        return false;
    const CountedObject* set = countedObject(object);
    // An incomplete set fits nowhere, if it has a flag for being complete.
    if (set && !set->completeFlag.empty() && !room_.is(set->completeFlag)) return false;
    const std::string filled = filledFlag(use);
    return (filled.empty() || !room_.is(filled)) && use.when(room_);
}

// Clearing the selection puts out the glows as well, so missKeepsGlow matters only in forms where
// a miss keeps the selection.
void Objects::hitobject(const Clip& target) {
    if (room_.bar().selected() == 0 || tryUse(target)) return;
    if (!room_.form().missKeepsSelection) room_.bar().clearSelection();
    if (!room_.form().missKeepsGlow) room_.bar().clearGlows();
}

bool Objects::tryUse(const Clip& target) {
    const int object = room_.bar().selected();
    const std::vector<Use>& uses = room_.plan().uses;
    const auto use =
        std::find_if(uses.begin(), uses.end(), [&](const Use& row) { return fits(row, target, object); });
    if (use == uses.end()) return false;

    // The object's number was copied above because this resets it to 0. The spending and the flag
    // come before `then`, whose steps may depend on both. If several rows fit, the first in the
    // table wins.
    room_.bar().clearSelection();
    if (!use->keeps) spend(object);
    if (const std::string filled = filledFlag(*use); !filled.empty()) room_.set(filled);
    use->then(room_, room_.clip());
    return true;
}

void Objects::lowerCount(int object) {
    // Only objects from the counted table ever get a count, so the pointer is not null once the
    // count is above 0.
    if (count(object) > 0) changeCount(*countedObject(object), -1);
}

// An ordinary object has a count of 0 and leaves the bar at once. A counted one with 2 pieces
// drops to 1 and stays; the next use frees it.
void Objects::spend(int object) {
    lowerCount(object);
    if (count(object) == 0) room_.bar().free(object);
}

}  // namespace rooms
