#pragma once
// What the progress record's notifications and cloud reports carry.

#include <cstdint>
#include <string>
#include <variant>

namespace foundation {

/// A count, a flag, an amount, a 64-bit number (a date-time's binary form) or a text.
using AnyValue = std::variant<bool, int, std::int64_t, float, std::string>;

/// The value's ordinary text form, as the cloud dataset stores it: whole numbers in decimal,
/// flags as "True" or "False", amounts as the shortest text that reads back the same, texts as they are.
std::string ToText(const AnyValue& value);

}  // namespace foundation
