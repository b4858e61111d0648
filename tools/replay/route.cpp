/*
 * Plays a route: play() cuts the text into lines and words, step() matches the verb and the number
 * of arguments and calls the player, and expect() compares the state of the session with the line.
 * Errors from these pass through play(), which puts the line number and text in front. A session
 * and its player are made together, at the start and, unless one game is kept, at each level step.
 */
#include "tools/replay/route.h"

#include <charconv>
#include <iterator>
#include <sstream>

#include "tools/replay/corners.h"

namespace replay {
namespace {

using Words = std::vector<std::string>;

template <typename Number>
Number toNumber(const std::string& word) {
    Number number{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The whole word must be used up, so '12x' fails at the x. The range is a negated test because
    // nan compares false with both limits and is thus refused too.
    if (error != std::errc{} || *end != '\0' || !(number >= -1e4 && number <= 1e9)) {
        throw std::runtime_error("'" + word + "' is not a number that fits here");
    }
    return number;
}

std::vector<Point> toPoints(const Words& words) {
    std::vector<Point> points;
    // Word 0 is the verb, so the pairs start at 1.
    for (std::size_t i = 1; i + 1 < words.size(); i += 2) {
        points.push_back({toNumber<double>(words[i]), toNumber<double>(words[i + 1])});
    }
    return points;
}

void expectEqual(std::string_view found, std::string_view expected) {
    // play() adds the text of the line, which already names what was expected.
    if (found != expected) throw std::runtime_error("found '" + std::string(found) + "'");
}

}  // namespace

std::string readRoute(const std::filesystem::path& file) {
    const std::optional<std::string> text = platform::readFile(file, 16 << 20);
    if (!text) throw std::runtime_error("cannot read " + file.string());
    return *text;
}

Route::Route(Kit& kit) : kit_(kit) {
    newGame();
}

void Route::newGame() {
    // The player refers to its session, so both are replaced; references taken earlier from
    // session() or player() end here.
    session_ = std::make_unique<Session>(kit_);
    player_ = std::make_unique<Player>(*session_);
}

void Route::play(const std::string& text, const Observer& observer) {
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        std::istringstream content(line.substr(0, line.find('#')));
        const Words words{std::istream_iterator<std::string>(content), {}};
        if (words.empty()) continue;
        std::string plain = words.front();
        for (std::size_t i = 1; i < words.size(); ++i) plain += ' ' + words[i];
        try {
            step(words);
            if (checkingCorners_) {
                // emplace() leaves an existing entry alone, so the first line number stays.
                for (std::string& thing : coveredThings(*session_))
                    covered_.emplace(std::move(thing), number);
            }
        } catch (const std::exception& error) {
            throw std::runtime_error("line " + std::to_string(number) + ": " + plain + ": " + error.what());
        }
        // This is outside the try block, so an error from the observer gets no line number.
        if (observer && words.front() != "expect") observer(number, plain);
    }
}

void Route::step(const Words& words) {
    const std::string& verb = words.front();
    const std::size_t arguments = words.size() - 1;
    if (verb == "level" && arguments == 1) {
        if (!oneGame_) newGame();
        // A new player starts with measuring off, so the wish is passed on after newGame().
        if (measuring_) player_->measureTargets();
        player_->chooseLevel(toNumber<int>(words[1]));
    } else if ((verb == "press" || verb == "click") && arguments == 1) {
        player_->press(words[1]);
    } else if (verb == "select" && arguments == 1) {
        player_->select(toNumber<int>(words[1]));
    } else if (verb == "tap" && arguments == 2) {
        player_->tap(toPoints(words).front());
    } else if (verb == "drag" && arguments >= 4 && arguments % 2 == 0) {
        player_->drag(toPoints(words));
    } else if (verb == "wait" && arguments == 1) {
        // Read as unsigned, so a negative time is refused.
        player_->wait(Ms(toNumber<unsigned>(words[1])));
    } else if (verb == "solve" && arguments == 1) {
        player_->solve(words[1]);
    } else if (verb == "expect" && arguments >= 1) {
        expect(words);
    } else {
        throw std::runtime_error("not a step of a route");
    }
}

void Route::expect(const Words& words) {
    const std::string& what = words[1];
    if (what == "bar") {
        std::string found, expected;
        for (const int object : session_->room().bar().held()) found += std::to_string(object) + ' ';
        // The order counts, and 'expect bar' with nothing after it holds only for an empty bar.
        for (std::size_t i = 2; i < words.size(); ++i) expected += words[i] + ' ';
        expectEqual(found, expected);
    } else if (what == "view" && words.size() == 3) {
        expectEqual(session_->room().view(), words[2]);
    } else if (what == "screen" && words.size() == 3) {
        expectEqual(session_->screen(), words[2]);
    } else if (what == "flag" && words.size() == 3) {
        if (!session_->room().is(words[2])) throw std::runtime_error("it is not set");
    } else {
        throw std::runtime_error("not something to expect");
    }
}

}  // namespace replay
