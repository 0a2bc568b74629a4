/*
 * Numbers become text through std::to_chars and are read back through std::from_chars, neither of
 * which looks at the C locale; the code around them arranges digits, signs and exponents. The
 * parsers trim their input first and accept it only when all of it was used. The text functions
 * that know Unicode step through UTF-8 with Decode, one code point at a time, and a malformed byte
 * counts as a unit of its own. Nothing here keeps state between calls.
 */
#include "engine/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace engine::NumberText {

namespace {

/// From this power of ten of the leading digit on, numbers are written with an exponent.
constexpr int FloatExponentFrom = 7;
// 123456789012345 has exponent 14 and stays plain, while 1e15 becomes "1E+15".
constexpr int DoubleExponentFrom = 15;
/// Below this power of ten, likewise.
constexpr int ExponentBelow = -4;
// Also sizes the buffer in FormatFixed, so the two stay in step.
constexpr int MaxFixedDecimals = 20;

/// Lays out the shortest round-trip digits that std::to_chars finds in the form of FormatFloat.
template <typename T>
std::string FormatShortest(T value, int exponentFrom) {
    // These have no digits or exponent to take apart below, so they must leave first.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    // Ample room: the longest double in this form, such as "-1.7976931348623157e+308", takes 24
    // characters.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));  // "-1.2345e+07"

    bool negative = !sci.empty() && sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    size_t e = sci.find('e');
    std::string digits;
    // Dropping the point leaves bare digits: "1.2345e+07" gives "12345" with exponent 7.
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    std::string_view exp = sci.substr(e + 1);
    // std::from_chars reads a '-' but refuses a '+'.
    if (exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);

    // Negative zero arrives as "-0e+00", so its sign is kept and the result is "-0".
    std::string out = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent < ExponentBelow || exponent >= exponentFrom) {
        out += digits[0];
        if (count > 1) out += '.' + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        int magnitude = std::abs(exponent);
        // Pads the exponent to two digits: 0.000015 has digits "15" and exponent -5, giving
        // "1.5E-05".
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        // 0.00015 has exponent -4, so three zeros go between the point and "15".
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (count <= exponent + 1) {
        // Whole numbers get back the zeros that the shortest form dropped: 1200 is "12" with
        // exponent 3, so two zeros are added.
        out += digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
    } else {
        // The point goes after exponent + 1 digits: 37.5 is "375" with exponent 1, cut into "37"
        // and "5".
        out += digits.substr(0, static_cast<size_t>(exponent + 1)) + '.' +
               digits.substr(static_cast<size_t>(exponent + 1));
    }
    return out;
}

/// Strips a leading '+' that std::from_chars refuses, but not one before another sign.
std::string_view WithoutPlus(std::string_view text) {
    // Stripping the plus of "+-5" would let it pass as -5. A lone "+" is left in place and refused
    // by the parser.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    text = WithoutPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    T value{};
    std::from_chars_result res;
    if constexpr (std::is_integral_v<T>)
        res = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    else
        res = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Both tests are needed: "12px" reads as 12 without an error but stops at the 'p', while
    // "3000000000" is used up whole but overflows an int.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Lies above U+10FFFF, so no decoded code point can equal it.
constexpr char32_t Invalid = 0xFFFFFFFF;

/// Reads one code point at `at`; a malformed sequence reads as Invalid with a length of one byte.
char32_t Decode(std::string_view s, size_t at, size_t& length) {
    // A plain char may be signed, and bytes from 0x80 up would then compare as negative.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(at);
    length = 1;
    if (b0 < 0x80) return b0;
    // The number of bytes after the first. Continuation bytes, 0xC0 and 0xC1 (which could only
    // begin overlong forms) and anything above 0xF4 cannot start a sequence.
    int extra = b0 >= 0xC2 && b0 <= 0xDF ? 1 : b0 >= 0xE0 && b0 <= 0xEF ? 2 : b0 >= 0xF0 && b0 <= 0xF4 ? 3 : -1;
    // The second test catches a sequence cut off by the end of the text, before its bytes are
    // read.
    if (extra < 0 || at + static_cast<size_t>(extra) >= s.size()) return Invalid;
    // Keeps the payload bits of the first byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
    // three further bytes.
    char32_t cp = b0 & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char b = byte(at + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80) return Invalid;
        // Each further byte adds six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        cp = cp << 6 | (b & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not text.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return Invalid;
    // Set only once the sequence has passed every check; until then the length stays 1, so the
    // caller tries the very next byte as a new start.
    length = static_cast<size_t>(extra) + 1;
    return cp;
}

// The reverse of Decode, without checks of its own: ToUpper passes it only capitals from UpperOf.
// U+039C becomes CE 9C.
void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

/// True for the small letter of a pair in [first, last] whose capitals have the parity `upperParity`;
/// its capital is the code point just below it.
bool InPairs(char32_t c, char32_t first, char32_t last, unsigned upperParity) {
    // With parity 0, U+0101 is small and U+0100 its capital; with parity 1, U+013A is small and
    // U+0139 its capital.
    return c >= first && c <= last && (c & 1u) != upperParity;
}

/// Greek letters whose capital is not at a fixed distance: final sigma, the accented vowels, and the
/// symbol forms of beta, theta, phi, pi, kappa, rho, epsilon and the lunate sigma.
constexpr std::pair<char32_t, char32_t> GreekSingles[] = {
    {0x3C2, 0x3A3}, {0x3AC, 0x386}, {0x3AD, 0x388}, {0x3AE, 0x389}, {0x3AF, 0x38A}, {0x3CC, 0x38C},
    {0x3CD, 0x38E}, {0x3CE, 0x38F}, {0x3D0, 0x392}, {0x3D1, 0x398}, {0x3D5, 0x3A6}, {0x3D6, 0x3A0},
    {0x3F0, 0x39A}, {0x3F1, 0x3A1}, {0x3F5, 0x395}, {0x3F2, 0x3F9},
};

char32_t UpperOf(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 0x20 : c;
    // Latin-1 supplement
    if (c == 0xB5) return 0x39C;  // micro sign -> capital mu
    // U+00F7 is the division sign, which sits among the letters but has no case.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    // Latin Extended-A: alternating pairs, with the parity flipping at U+0139 and again at U+014A
    if (c == 0x131) return 'I';  // dotless i
    if (c == 0x17F) return 'S';  // long s
    // Dotless i has to be dealt with before this, as the first range would turn it into U+0130,
    // the dotted capital. U+0138 and U+0149 lie between the ranges and stay as they are.
    if (InPairs(c, 0x100, 0x137, 0) || InPairs(c, 0x139, 0x148, 1) || InPairs(c, 0x14A, 0x177, 0) ||
        InPairs(c, 0x179, 0x17E, 1))
        return c - 1;
    // Greek
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 0x20;
    // Final sigma is kept out of the shift above because 0x20 below it lies U+03A2, which is not a
    // letter.
    for (auto [small, capital] : GreekSingles)
        if (c == small) return capital;
    if (InPairs(c, 0x3D8, 0x3EF, 0)) return c - 1;
    // Cyrillic
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    // Its capital stands before the pairs and the small letter after them, so neither belongs to
    // the range U+04C1 to U+04CE below.
    if (c == 0x4CF) return 0x4C0;  // palochka
    if (InPairs(c, 0x460, 0x481, 0) || InPairs(c, 0x48A, 0x4BF, 0) || InPairs(c, 0x4C1, 0x4CE, 1) ||
        InPairs(c, 0x4D0, 0x52F, 0))
        return c - 1;
    return c;
}

// Invalid matches nothing here, so a malformed byte counts as content: Trim keeps it and
// SplitWhitespace does not cut at it.
bool IsBlank(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::string FormatFloat(float value) { return FormatShortest(value, FloatExponentFrom); }

std::string FormatDouble(double value) { return FormatShortest(value, DoubleExponentFrom); }

std::string FormatBool(bool value) { return value ? "True" : "False"; }

std::string FormatFixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    decimals = std::clamp(decimals, 0, MaxFixedDecimals);
    // The largest double has 309 integral digits.
    char buf[320 + MaxFixedDecimals];
    // The clamp above keeps this within the buffer: sign, 309 digits, point and 20 decimals make
    // 331 of 340 characters.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string out(buf, res.ptr);
    // "-0.00" holds nothing but sign, zeros and point, so it loses the sign; "-0.01" has a 1 and
    // keeps it.
    if (out.front() == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseNumber<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    // Only the text is folded to lower case, so `word` must be given in lower case.
    auto is = [&](std::string_view word) {
        return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   return (a >= 'A' && a <= 'Z' ? a + 0x20 : a) == b;
               });
    };
    if (is("true")) return true;
    if (is("false")) return false;
    return std::nullopt;
}

std::string ToUpper(std::string_view text) {
    std::string out;
    // Enough for the whole result, since no capital from UpperOf takes more bytes than its small
    // letter; dotless i even shrinks from two to one.
    out.reserve(text.size());
    // Decode sets n to at least 1 on each turn, malformed bytes included, so the loop always moves
    // on.
    for (size_t i = 0, n = 0; i < text.size(); i += n) {
        char32_t c = Decode(text, i, n);
        char32_t upper = c == Invalid ? c : UpperOf(c);
        // Copying the source bytes also carries malformed ones through, for which Encode has no
        // form.
        if (upper == c)
            out.append(text.substr(i, n));
        else
            Encode(upper, out);
    }
    return out;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t start = 0;;) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, end - start));
        // After a separator at the very end, start equals the size, and the next turn adds the
        // empty last piece: "a," gives "a" and "".
        start = end + 1;
    }
}

std::vector<std::string> SplitWhitespace(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0, n = 0; i < text.size(); i += n) {
        if (IsBlank(Decode(text, i, n))) {
            pieces.emplace_back(text.substr(start, i - start));
            // Skips all bytes of the blank, so a three-byte space such as U+3000 leaves nothing
            // behind.
            start = i + n;
        }
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string_view Trim(std::string_view text) {
    // These start crossed over, so a text that is empty or all blanks never gets first < last and
    // gives an empty view.
    size_t first = text.size(), last = 0;
    for (size_t i = 0, n = 0; i < text.size(); i += n) {
        if (!IsBlank(Decode(text, i, n))) {
            first = std::min(first, i);
            // Moves on with each non-blank, so inner blanks stay: " a b " ends with first 1 and
            // last 4. The result is a view into the caller's text and must not outlive it.
            last = i + n;
        }
    }
    return first < last ? text.substr(first, last - first) : std::string_view();
}

}  // namespace engine::NumberText
