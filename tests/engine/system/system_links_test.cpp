/*
 * Checks which links may be opened and what a device without a display does with them. IsAllowed
 * judges the text alone for a given set of kinds; Open applies such a check, returns false for a
 * refused link and records an accepted one in Opened.
 */
#include "engine/system/system_links.h"

#include <gtest/gtest.h>

#include "engine/core/device.h"

namespace system_links_test {

namespace {

struct LinkCase {
    const char* url;
    bool web;
    bool webAndMail;
};

TEST(SystemLinksTest, OnlyWellFormedPagesAndMailPass) {
    // Schemes match in any letter case, but a web link needs "//" and a host that does not begin
    // with a dash. Spaces and line breaks are refused, as is a mailto without an address.
    const LinkCase cases[] = {
        {"https://example.org/page?x=1", true, true},
        {"HTTP://example.org", true, true},
        {"mailto:team@example.org", false, true},
        {"file:///etc/passwd", false, false},
        {"/etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"https://", false, false},
        {"https:example.org", false, false},
        {"https://-flag", false, false},
        {"https://example.org/a b", false, false},
        {"https://example.org/\n", false, false},
        {"mailto:", false, false},
        {"", false, false},
    };
    for (const LinkCase& c : cases) {
        EXPECT_EQ(engine::SystemLinks::IsAllowed(c.url, engine::SystemLinks::Kinds::Web), c.web) << c.url;
        EXPECT_EQ(engine::SystemLinks::IsAllowed(c.url, engine::SystemLinks::Kinds::WebAndMail), c.webAndMail) << c.url;
    }
}

TEST(SystemLinksTest, AHeadlessDeviceRemembersWhatItOpensAndRefusesTheRest) {
    engine::Device device;
    engine::SystemLinks& links = engine::SystemLinks::Of(device);
    EXPECT_TRUE(links.Open("https://example.org"));
    EXPECT_FALSE(links.Open("mailto:team@example.org", engine::SystemLinks::Kinds::Web));
    EXPECT_FALSE(links.Open("file:///tmp/x"));
    // The two refused links leave no trace in the record.
    ASSERT_EQ(links.Opened().size(), 1u);
    EXPECT_EQ(links.Opened()[0], "https://example.org");
    // Of returns the same object for the same device, so its callers share one record.
    EXPECT_EQ(&engine::SystemLinks::Of(device), &links);
}

}  // namespace

}  // namespace system_links_test
