#include "rooms/level4/keyboard.h"

namespace rooms::level4 {
namespace {

/// What each key types, by its number. The blanks are the function keys, which type nothing.
constexpr std::string_view Characters = "0         qwertyuiopasdfghjKlzxcvbnm1234567890";
constexpr int Keys = int(Characters.size());

}  // namespace

void Keyboard::onBuilt() {
    clip().after(300ms, [this] {
        armKeys();
        clearKey().arm(Event::Press, "backspacefun", [this](auto&) { backspacefun(); });
        enterKey().arm(Event::Press, "out1fun3", [this](auto&) {
            if (accepts()) succeed(rules_.success);
        });
    });
}

void Keyboard::armKeys() {
    for (int number = 0; number < Keys; ++number)
        key(number).arm(Event::Press, "clik_fun3", [this, number](auto&) { type(number); });
}

void Keyboard::type(int number) {
    entry_.push_back(number);
    Clip& display = clip().child("key_txt");
    if (Characters[number] != ' ') display.setText(display.text() + Characters[number]);

    // No stray press can spoil a word that Enter would accept.
    if (!accepts()) return;
    for (int each = 0; each < Keys; ++each) key(each).disarm();
}

void Keyboard::backspacefun() {
    entry_.clear();
    clip().child("key_txt").setText("");
    armKeys();
}

}  // namespace rooms::level4
