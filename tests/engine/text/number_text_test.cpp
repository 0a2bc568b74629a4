/*
 * Checks that numbers turn into text and back in one fixed form whatever the C locale, and that
 * the text helpers handle UTF-8. Formatting gives the shortest digits that read back to the same
 * value, and parsing returns an empty optional unless the whole text is a number in range. The
 * remaining tests cover capitals, splitting and trimming, including broken UTF-8 and spaces
 * outside ASCII.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/text/number_text.h"

namespace number_text_test {

using namespace engine;

namespace {

/// Switches the C locale to one that writes a decimal comma for the length of a test, if the
/// machine has one; the game must read and write the same text under it.
class CommaLocale {
public:
    CommaLocale() {
        // setlocale returns a pointer that its next call may invalidate, so the name is copied
        // before the loop tries others.
        saved_ = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "es_ES.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8", "de_DE", "ru_RU"}) {
            // An installed locale counts only if it really writes a comma. Its name alone does not
            // prove that.
            if (std::setlocale(LC_ALL, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
                active_ = true;
                return;
            }
        }
        // Needed because a candidate may have been set and then rejected for its decimal point.
        std::setlocale(LC_ALL, saved_.c_str());
    }
    // The locale belongs to the whole process, so leaving it switched would affect later tests.
    ~CommaLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool Active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

}  // namespace

TEST(NumberText, FloatPrintsShortest) {
    // Plain digits are used from 0.0001 up to 1000000; 10000000 becomes "1E+07" and 0.00001
    // becomes "1E-05", with at least two exponent digits. Negative zero keeps its sign.
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {4.f, "4"},
        {37.5f, "37.5"},
        {122.5f, "122.5"},
        {500.f, "500"},
        {0.1f, "0.1"},
        {-0.f, "-0"},
        {0.f, "0"},
        {-2.25f, "-2.25"},
        {1000000.f, "1000000"},
        {10000000.f, "1E+07"},
        {1e10f, "1E+10"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-7f, "1.5E-07"},
        {3.4028235e38f, "3.4028235E+38"},
        {1.f / 3.f, "0.33333334"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (auto& c : cases) EXPECT_EQ(NumberText::FormatFloat(c.value), c.text) << c.text;
}

TEST(NumberText, DoublePrintsShortest) {
    // A double switches to an exponent later than a float, at 1E+15. The sum 0.1 + 0.2 needs all
    // 17 digits, because a shorter text would read back as a neighbouring value.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},    {0.1 + 0.2, "0.30000000000000004"}, {1e14, "100000000000000"},
        {1e15, "1E+15"}, {123456.789, "123456.789"},         {-1e-300, "-1E-300"},
    };
    for (auto& c : cases) EXPECT_EQ(NumberText::FormatDouble(c.value), c.text) << c.text;
}

TEST(NumberText, FloatTextReadsBackExactly) {
    // Bit patterns across the range, subnormals included.
    for (uint32_t bits = 1; bits < 0x7F800000u; bits += 0x00123457u) {
        float f;
        // Copying the bytes gives the float with exactly this pattern, which a pointer cast could
        // not do within the language's aliasing rules.
        std::memcpy(&f, &bits, sizeof f);
        for (float v : {f, -f}) {
            auto back = NumberText::ParseFloat(NumberText::FormatFloat(v));
            ASSERT_TRUE(back.has_value()) << NumberText::FormatFloat(v);
            ASSERT_EQ(*back, v) << NumberText::FormatFloat(v);
        }
    }
    // Negative zero equals zero and NaN does not equal itself, so neither can be checked with ==.
    EXPECT_TRUE(std::signbit(*NumberText::ParseFloat("-0")));
    EXPECT_TRUE(std::isnan(*NumberText::ParseFloat("NaN")));
    EXPECT_EQ(NumberText::ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
}

TEST(NumberText, Parse) {
    EXPECT_EQ(NumberText::ParseInt(" 42 "), 42);
    EXPECT_EQ(NumberText::ParseInt("+7"), 7);
    // Written as a subtraction because 2147483648 does not fit in an int, so the minimum has no
    // direct int literal.
    EXPECT_EQ(NumberText::ParseInt("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(NumberText::ParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(NumberText::ParseFloat("\t37.5\n"), 37.5f);
    EXPECT_EQ(NumberText::ParseFloat("1E+07"), 1e7f);
    EXPECT_EQ(NumberText::ParseDouble("-.5"), -0.5);
    EXPECT_EQ(NumberText::ParseDouble("+2.5e-3"), 0.0025);
    // 2147483648 is one above the largest int and must be refused, not wrapped. A single sign and
    // outer spaces are fine, but inner spaces, hex and trailing letters are not.
    for (const char* bad : {"", "  ", "12x", "1 2", "2147483648", "+-1", "--1", "0x10", "1,5"})
        EXPECT_FALSE(NumberText::ParseInt(bad).has_value()) << bad;
    // 1e40 lies above the largest float, about 3.4e38, and is refused instead of becoming
    // infinity.
    for (const char* bad : {"", "1,5", "1.5.", "e5", "1e", "++1", "1e40", "0x1p3"})
        EXPECT_FALSE(NumberText::ParseFloat(bad).has_value()) << bad;
}

TEST(NumberText, Bools) {
    EXPECT_EQ(NumberText::FormatBool(true), "True");
    EXPECT_EQ(NumberText::FormatBool(false), "False");
    EXPECT_EQ(NumberText::ParseBool("True"), true);
    EXPECT_EQ(NumberText::ParseBool(" false "), false);
    EXPECT_EQ(NumberText::ParseBool("TRUE"), true);
    // The whole word has to match, so neither a cut-off "tru" nor an overlong "truee" passes.
    for (const char* bad : {"", "1", "yes", "truee", "tru"})
        EXPECT_FALSE(NumberText::ParseBool(bad).has_value()) << bad;
}

TEST(NumberText, FormatFixed) {
    // Exact halves go to the even digit: 2.5 gives "2" and 3.5 gives "4". A negative value that
    // rounds to zero loses its minus, so -0.001 gives "0.00", and a negative count of decimals
    // acts as 0.
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {3.14159, 2, "3.14"},        {2.5, 0, "2"},       {3.5, 0, "4"}, {-0.001, 2, "0.00"}, {-1.005, 1, "-1.0"},
        {1234567.0, 1, "1234567.0"}, {0.125, 3, "0.125"}, {7, -3, "7"},
    };
    for (auto& c : cases) EXPECT_EQ(NumberText::FormatFixed(c.value, c.decimals), c.text) << c.text;
}

TEST(NumberText, IgnoresCommaDecimalLocale) {
    CommaLocale locale;
    // Without such a locale the checks below would pass without proving anything, so the test
    // reports itself as skipped.
    if (!locale.Active()) GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(NumberText::FormatFloat(37.5f), "37.5");
    EXPECT_EQ(NumberText::FormatFixed(2.25, 2), "2.25");
    EXPECT_EQ(NumberText::ParseFloat("37.5"), 37.5f);
    EXPECT_EQ(NumberText::ParseDouble("0.25"), 0.25);
    // The comma stays invalid even where the locale would accept it.
    EXPECT_FALSE(NumberText::ParseFloat("37,5").has_value());
}

TEST(NumberText, ToUpper) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"hello, world 42", "HELLO, WORLD 42"},
        {"привет, ёжик", "ПРИВЕТ, ЁЖИК"},
        {"съешь ещё этих мягких булок", "СЪЕШЬ ЕЩЁ ЭТИХ МЯГКИХ БУЛОК"},
        {"ђ ї ў џ", "Ђ Ї Ў Џ"},
        {"mañana, pingüino, acción", "MAÑANA, PINGÜINO, ACCIÓN"},
        {"¿qué tal? ¡olé!", "¿QUÉ TAL? ¡OLÉ!"},
        {"straße ÿ", "STRAßE Ÿ"},
        {"łódź žluťoučký őz ĳ", "ŁÓDŹ ŽLUŤOUČKÝ ŐZ Ĳ"},
        {"ıi ſ", "II S"},
        {"άλφα ωμέγα σοφός", "ΆΛΦΑ ΩΜΈΓΑ ΣΟΦΌΣ"},
        {"АБВ ÀÉ ΣΩ", "АБВ ÀÉ ΣΩ"},
        {"日本 ★", "日本 ★"},
    };
    for (auto& c : cases) EXPECT_EQ(NumberText::ToUpper(c.in), c.out) << c.in;
}

TEST(NumberText, ToUpperCopiesBrokenUtf8) {
    // A lone lead byte, a stray continuation byte, an overlong slash and a cut-off Cyrillic letter.
    std::string broken = "a\xD0 b\x80 \xC0\xAF \xD0";
    // The letters next to the broken bytes are still raised, and the bytes themselves come through
    // unchanged.
    EXPECT_EQ(NumberText::ToUpper(broken), "A\xD0 B\x80 \xC0\xAF \xD0");
}

TEST(NumberText, SplitKeepsEmptyPieces) {
    using Pieces = std::vector<std::string>;
    // The number of pieces is one more than the number of separators, so two commas give three
    // pieces and an empty text gives one empty piece.
    EXPECT_EQ(NumberText::Split("a,,b", ','), (Pieces{"a", "", "b"}));
    EXPECT_EQ(NumberText::Split(",a,", ','), (Pieces{"", "a", ""}));
    EXPECT_EQ(NumberText::Split("", ','), (Pieces{""}));
    EXPECT_EQ(NumberText::Split("abc", ','), (Pieces{"abc"}));

    // Each whitespace character separates on its own; two spaces in a row leave an empty piece
    // between them.
    EXPECT_EQ(NumberText::SplitWhitespace("John  Smith"), (Pieces{"John", "", "Smith"}));
    EXPECT_EQ(NumberText::SplitWhitespace(""), (Pieces{""}));
    EXPECT_EQ(NumberText::SplitWhitespace(" Ana\tMaría\n"), (Pieces{"", "Ana", "María", ""}));
    // The no-break space is two bytes in UTF-8 but counts as one separator, so no empty piece
    // appears.
    EXPECT_EQ(NumberText::SplitWhitespace("Иван\u00A0Петров"), (Pieces{"Иван", "Петров"}));
}

TEST(NumberText, Trim) {
    EXPECT_EQ(NumberText::Trim("  a b \t\r\n"), "a b");
    // The ideographic and no-break spaces take several bytes each and must be removed whole,
    // without cutting into the letters beside them.
    EXPECT_EQ(NumberText::Trim("\u3000имя\u00A0"), "имя");
    EXPECT_EQ(NumberText::Trim("   "), "");
    EXPECT_EQ(NumberText::Trim(""), "");
    EXPECT_EQ(NumberText::Trim("x"), "x");
}

}  // namespace number_text_test
