/*
 * Works out the formulas in attribute values and puts their results into the text. fillIn() finds
 * the braces and evaluate() runs a Parser, which computes while it reads and builds no tree, so
 * each part of a formula is evaluated even when its result is not used. A value travels as a
 * number, a text or a pointer to a list of the level's data, and is converted where an operator
 * needs it. Names are looked up in the chain of scopes first and in the level's data after that.
 */
#include "tools/bake/formula.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <variant>

#include "stage/geometry.h"
#include "tools/bake/node.h"

namespace bake {
namespace {

using Value = std::variant<double, std::string, const std::vector<int>*>;
using Values = std::vector<Value>;

// Variables are stored as text, so it is here that one becomes a number when a sum needs it.
double number(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return toNumber(*text);
    if (const auto* real = std::get_if<double>(&value)) return *real;
    throw std::invalid_argument("a list of the level's data needs an index");
}

// A list falls through to number(), which throws; a formula therefore cannot end in a bare list.
std::string text(const Value& value) {
    const auto* words = std::get_if<std::string>(&value);
    return words ? *words : toText(number(value));
}

// The result refers straight into the scope's LevelData, which has to outlive it.
const std::vector<int>& list(const Value& value) {
    if (const auto* numbers = std::get_if<const std::vector<int>*>(&value)) return **numbers;
    throw std::invalid_argument("'" + text(value) + "' is not a list of the level's data");
}

// Takes the sign of b, unlike std::fmod: modulo(-1, 5) is 4. pick() relies on this to wrap
// backwards. A b of zero gives NaN.
double modulo(double a, double b) {
    return a - b * std::floor(a / b);
}

/// Looks random, but is the same for the same seeds on every machine, so that a bake can be repeated.
double noise(const Values& seeds) {
    std::uint64_t state = 0;
    for (const Value& seed : seeds) {
        // Seeds count in steps of 1/1024, so 0.5 enters as 512 and much smaller differences are
        // lost. The state carries over from seed to seed, which makes their order matter. The
        // unsigned sums are meant to wrap.
        state += 0x9e3779b97f4a7c15 + std::uint64_t(std::llround(number(seed) * 1024));
        state = (state ^ state >> 30) * 0xbf58476d1ce4e5b9;
        state = (state ^ state >> 27) * 0x94d049bb133111eb;
        state ^= state >> 31;
    }
    // The top 53 bits fit a double exactly, so the result can be 0 but stays below 1.
    return double(state >> 11) / double(1ULL << 53);
}

Value call(const std::string& function, const Values& arguments) {
    // Arguments are checked as they are asked for: a missing one throws, a surplus one is ignored.
    const auto at = [&](std::size_t i) -> const Value& {
        if (i >= arguments.size()) throw std::invalid_argument("too few arguments for " + function + "()");
        return arguments[i];
    };
    const auto n = [&](std::size_t i) { return number(at(i)); };

    // Angles are in degrees, so sin(90) is 1.
    if (function == "sin") return std::sin(stage::radians(n(0)));
    if (function == "cos") return std::cos(stage::radians(n(0)));
    if (function == "sqrt") return std::sqrt(n(0));
    if (function == "abs") return std::abs(n(0));
    if (function == "floor") return std::floor(n(0));
    if (function == "min") return std::min(n(0), n(1));
    if (function == "max") return std::max(n(0), n(1));
    if (function == "ease") {
        const double t = std::clamp(n(0), 0.0, 1.0);
        // Starts and ends gently: 0.25 gives 0.0625 * 2.5 = 0.15625, and 0.5 stays 0.5.
        return t * t * (3 - 2 * t);
    }
    if (function == "rand") return noise(arguments);
    if (function == "mix") return mixColours(text(at(0)), text(at(1)), n(2));
    if (function == "pick") {
        // Choices count from 1 and wrap round: with three of them, 4 picks the first and 0 the
        // third. The lower limit of 1 avoids a modulus of zero when there are no choices, and at()
        // then reports the missing argument.
        return at(1 + std::size_t(modulo(std::floor(n(0)) - 1, std::max(1.0, double(arguments.size()) - 1))));
    }
    if (function == "count") return double(list(at(0)).size());
    if (function == "place") {
        // Gives the position of the first match, counted from 1, so that 0 can mean absent and
        // serve as false.
        const auto found = std::ranges::find(list(at(0)), int(n(1)));
        return found == list(at(0)).end() ? 0.0 : double(found - list(at(0)).begin() + 1);
    }
    throw std::invalid_argument("unknown function " + function + "()");
}

/// Recursive descent, loosest operators first.
class Parser {
public:
    Parser(std::string_view formula, const Scope& scope) : rest_(formula), scope_(scope) {}

    Value whole() {
        Value value = choice();
        if (!trim(rest_).empty())
            throw std::invalid_argument("unexpected '" + std::string(rest_) + "' in a formula");
        return value;
    }

private:
    bool accept(std::string_view token) {
        // Blanks are skipped even if the token does not follow. word() depends on this, as it
        // skips none itself.
        rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t\n"), rest_.size()));
        if (!rest_.starts_with(token)) return false;
        rest_.remove_prefix(token.size());
        return true;
    }

    void expect(std::string_view token) {
        if (!accept(token))
            throw std::invalid_argument("'" + std::string(token) + "' is missing in a formula");
    }

    Value choice() {
        Value test = logic();
        if (!accept("?")) return test;
        // Both branches are evaluated, so an error in the one not chosen still throws: "n > 0 ?
        // gates[n] : 0" fails when n is 0.
        const Value yes = choice();
        expect(":");
        const Value no = choice();
        return number(test) != 0 ? yes : no;
    }

    // "and" and "or" bind equally and go from left to right: "1 or 0 and 0" is 0. The right side
    // is read in any case, to get past it.
    Value logic() {
        Value left = comparison();
        while (true) {
            const bool both = accept("and ");
            if (!both && !accept("or ")) return left;
            const bool right = number(comparison()) != 0;
            left = double(both ? number(left) != 0 && right : number(left) != 0 || right);
        }
    }

    Value comparison() {
        Value left = sum();
        // Equality compares texts and the other comparisons numbers, so colours can be compared,
        // but a variable holding "01" is not equal to 1. The two-character signs are tried first,
        // or ">" would match the start of ">=".
        if (accept("==")) return double(text(left) == text(sum()));
        if (accept("!=")) return double(text(left) != text(sum()));
        if (accept(">=")) return double(number(left) >= number(sum()));
        if (accept("<=")) return double(number(left) <= number(sum()));
        if (accept(">")) return double(number(left) > number(sum()));
        if (accept("<")) return double(number(left) < number(sum()));
        return left;
    }

    Value sum() {
        Value left = product();
        // The loop keeps the operators left to right: 10 - 4 - 3 is 3.
        while (true) {
            if (accept("+")) {
                left = number(left) + number(product());
            } else if (accept("-")) {
                left = number(left) - number(product());
            } else {
                return left;
            }
        }
    }

    Value product() {
        Value left = term();
        while (true) {
            if (accept("*")) {
                left = number(left) * number(term());
            } else if (accept("/")) {
                left = number(left) / number(term());
            } else if (accept("%")) {
                left = modulo(number(left), number(term()));
            } else {
                return left;
            }
        }
    }

    Value term() {
        // Signs bind tighter than any operator between two terms, so "!a == b" compares the
        // negated a.
        if (accept("-")) return -number(term());
        if (accept("!")) return double(number(term()) == 0);
        if (accept("#")) return '#' + word();
        if (accept("(")) {
            Value value = choice();
            expect(")");
            return value;
        }
        if (accept("'")) {
            // A quoted text runs to the next quote, with no way to escape one. If there is none,
            // it takes all the rest and expect() throws.
            std::string quoted(rest_.substr(0, rest_.find('\'')));
            rest_.remove_prefix(quoted.size());
            expect("'");
            return quoted;
        }
        const std::string name = word();
        // A word that does not start with a letter has to be a number.
        if (!std::isalpha(name.front())) return toNumber(name);
        if (accept("(")) {
            Values arguments;
            // At least one argument is needed, so "rand()" fails inside word().
            do arguments.push_back(choice());
            while (accept(","));
            expect(")");
            return call(name, arguments);
        }
        // A variable wins over a list of the same name.
        const std::string* value = scope_.find(name);
        // A variable may hold the name of a list, so that one drawing can serve several locks.
        return value && !scope_.data.contains(*value) ? *value : datum(value ? *value : name);
    }

    Value datum(const std::string& name) {
        const auto found = scope_.data.find(name);
        if (found == scope_.data.end())
            throw std::invalid_argument("unknown name '" + name + "' in a formula");
        // Without an index the list itself is the value, as count() and place() need it.
        if (!accept("[")) return &found->second;
        const double index = number(choice());
        expect("]");
        // Entries count from 1. The check comes before the fraction is cut off: 2.7 reads the
        // second entry, but 3.5 is refused in a list of three.
        if (index < 1 || index > double(found->second.size())) {
            throw std::invalid_argument(name + " has no entry " + toText(index));
        }
        return double(found->second[std::size_t(index) - 1]);
    }

    // The dot belongs to a word so that "2.5" is read in one go. The unsigned char keeps
    // std::isalnum defined for bytes beyond ASCII.
    std::string word() {
        const auto end = std::ranges::find_if_not(
            rest_, [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; });
        std::string found(rest_.begin(), end);
        if (found.empty())
            throw std::invalid_argument("a formula breaks off at '" + std::string(rest_) + "'");
        rest_.remove_prefix(found.size());
        return found;
    }

    std::string_view rest_;
    const Scope& scope_;
};

}  // namespace

// The nearest scope wins. The pointer refers into that scope and lasts no longer than its
// variable.
const std::string* Scope::find(std::string_view name) const {
    if (const auto found = variables.find(name); found != variables.end()) return &found->second;
    return outer ? outer->find(name) : nullptr;
}

std::string evaluate(std::string_view formula, const Scope& scope) {
    return text(Parser(formula, scope).whole());
}

// "a{1+1}b" becomes "a2b". A brace is closed by the first '}' after it, so they do not nest, and
// results are not searched for further braces.
std::string fillIn(std::string_view text, const Scope& scope) {
    std::string filled;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{')) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) throw std::invalid_argument("a '{' is never closed");
        filled += text.substr(0, open);
        filled += evaluate(text.substr(open + 1, close - open - 1), scope);
        text.remove_prefix(close + 1);
    }
    return filled += text;
}

}  // namespace bake
