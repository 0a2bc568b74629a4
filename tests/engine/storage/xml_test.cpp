// XML element trees: what is written reads back the same, order kept; broken text is an error.

#include "engine/storage/xml.h"

#include <gtest/gtest.h>

namespace xml_test {

namespace {

using namespace engine;

TEST(Xml, ATreeWrittenReadsBackWithItsOrderAndEscapes) {
    XmlElement root{"Roster"};
    auto& friends = root.Add("Friends");
    // Add returns the new child and SetAttribute the element it was called on, so FId ends up
    // inside the Friend and not beside it.
    friends.Add("Friend").SetAttribute("name", "Ada & \"Co\" <1>").Add("FId").text = "42";
    friends.Add("Friend").Add("FPriority").text = "0";
    const std::string text = WriteXml(root);
    EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>")) << text;

    const XmlElement back = ParseXml(text);
    EXPECT_EQ(back.name, "Roster");
    ASSERT_EQ(back.children.size(), 1u);
    const auto& list = back.children[0].children;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Attribute("name"), "Ada & \"Co\" <1>");
    EXPECT_EQ(list[0].Child("FId")->text, "42");
    // A missing attribute tests false and a missing child is null, so callers can tell absence
    // from empty text.
    EXPECT_FALSE(list[1].Attribute("name"));
    EXPECT_EQ(list[1].Child("FId"), nullptr);
    EXPECT_EQ(list[1].children[0].name, "FPriority");
}

TEST(Xml, UnknownPartsAreKeptAsDataAndBrokenTextIsAnError) {
    // The comment before the root is skipped and the namespace declaration is accepted. The text
    // on both sides of B is joined, "x" and "y" to "xy", so its place relative to B is lost.
    const XmlElement root = ParseXml(
        "<?xml version=\"1.0\"?><!-- a note --><R xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<A>x<B/>y</A></R>");
    EXPECT_EQ(root.Child("A")->text, "xy");
    // These are empty input, an unclosed root, a mismatched end tag, text without an element and
    // an unclosed child.
    for (const char* bad : {"", "<R>", "<R></S>", "just text", "<R><A></R>"}) {
        EXPECT_THROW(ParseXml(bad), XmlError) << bad;
    }
}

}  // namespace

}  // namespace xml_test
