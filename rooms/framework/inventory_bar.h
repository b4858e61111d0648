#pragma once

#include <algorithm>
#include <vector>

#include "rooms/framework/form.h"

namespace rooms {

/// The objects that the player holds, the page of them that shows, and the one that is selected.
///
/// Object i of the list is in slot i, so the slots have no gaps by construction; the clips are laid out from
/// that.
class InventoryBar {
public:
    static constexpr int PageSize = 5;
    static constexpr stage::Glow IconGlow{.blur = 5, .strength = 4, .quality = 4};
    static constexpr stage::Glow SlotGlow{.blur = 7, .strength = 5, .quality = 5};

    /// The bar must be as the art has placed it.
    InventoryBar(Clip& room, BarForm form, int objectCount);

    const std::vector<int>& held() const { return held_; }
    bool holds(int object) const { return std::count(held_.begin(), held_.end(), object) > 0; }
    int page() const { return page_; }
    Clip& clip() const { return clip_; }
    Clip& icon(int object) const { return *icons_.at(object - 1); }
    /// The slot of an object that is held.
    Clip& slotOf(int object) const {
        return *slots_.at(std::find(held_.begin(), held_.end(), object) - held_.begin());
    }

    /// Does nothing if the object is there already, or the bar is full.
    void putInBar(int object);
    /// Takes a spent object out and closes the gap. Does nothing if it is not there.
    void free(int object);

    /// 0 if nothing is selected.
    int selected() const { return selected_; }
    void select(int object);
    /// Ends the selection but leaves its glows, as an opening panel does.
    void dropSelection() { selected_ = 0; }
    /// Puts out the glows but leaves the selection.
    void clearGlows();
    void clearSelection();

private:
    void turnPage(int by);
    /// `turned`: the page has just turned, so disabled arrows take the given alpha whatever they had.
    void layOut(double dimmed, bool turned = false);

    Clip& room_;
    BarForm form_;
    Clip& clip_;
    std::vector<Clip*> icons_;
    std::vector<Clip*> slots_;
    std::vector<stage::Point> homes_;
    std::vector<int> held_;
    int page_ = 0;
    int selected_ = 0;
    int glowing_ = 0;
};

}  // namespace rooms
