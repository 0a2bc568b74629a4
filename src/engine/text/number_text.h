#pragma once
// Numbers, flags and words as text, the same on every device whatever its C locale says: saves,
// wire messages and the HUD must not turn 37.5 into "37,5" on a Spanish phone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::NumberText {

/// The shortest text that reads back to the same float: "4", "37.5", "-0", "0.1". Plain digits
/// while the leading digit's power of ten is in -4..6, otherwise one digit before the point and a
/// signed exponent of at least two digits: "1E+07", "1.5E-05". Non-finite values give "NaN",
/// "Infinity" and "-Infinity".
std::string FormatFloat(float value);
/// As FormatFloat, with plain digits while the power of ten is in -4..14.
std::string FormatDouble(double value);
/// "True" or "False".
std::string FormatBool(bool value);
/// Exactly `decimals` digits after the point (0..20, clamped), rounded to nearest with ties to even
/// on the exact binary value: 2.5 gives "2", and 1.005 gives "1.00" as it is stored just below.
/// A result that shows only zeros has no minus sign ("0.00" for -0.001).
std::string FormatFixed(double value, int decimals);

/// The parsers ignore blanks around the text, take an optional '+' or '-', and refuse anything
/// else left over or a value that does not fit the type.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
/// Decimal or exponent form with '.' as the point; also "NaN", "Infinity" and "inf" in any case.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

/// Upper case of UTF-8 text, one code point for one: ASCII, Latin-1, Latin Extended-A, Greek and
/// Cyrillic letters ("ß" stays, as it has no single capital). Other code points and bytes that are
/// not valid UTF-8 are copied as they are.
std::string ToUpper(std::string_view text);

/// The pieces between each separator, empty ones included: "a,,b" gives "a", "", "b" and an empty
/// text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator);
/// As Split, cutting at every blank (ASCII white space and the Unicode space characters): two blanks
/// in a row give an empty piece, as the game's name handling expects.
std::vector<std::string> SplitWhitespace(std::string_view text);
/// The text without the blanks of SplitWhitespace at either end.
std::string_view Trim(std::string_view text);

}  // namespace engine::NumberText
