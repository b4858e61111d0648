/*
 * Turns the record into JSON and back; one bad entry rejects the whole text.
 */
#include "platform/record_text.h"

#include <nlohmann/json.hpp>

#include "shell/progress.h"

namespace platform {

std::optional<shell::Record> readRecord(std::string_view text) {
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return std::nullopt;
    shell::Record record;
    for (const auto& [key, value] : json.items()) {
        // Tested as a `long long`, before narrowing: 4294967297 would pass for 1 as an `int`. A
        // value such as 3.0 is refused too.
        if (!value.is_number_integer() || !shell::inRange(key, value.get<long long>())) return std::nullopt;
        record[key] = value.get<int>();
    }
    return record;
}

std::string writeRecord(const shell::Record& record) {
    return nlohmann::json(record).dump(2) + '\n';
}

}  // namespace platform
