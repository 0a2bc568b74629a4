// From the first start to the menu: the logo, the first-run language box, the loading screen and
// "Mainmenu"; a second start skips the box and keeps the language; and the drive's short cut into
// a match still works from the start-up scene.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "drive/driver.h"

namespace menu_startup_test {

namespace {

using nlohmann::json;

json Json(const drive::Reply& r) { return json::parse(r.json); }

/// Whether a visible widget shows exactly `text`.
bool Shows(drive::Driver& d, const std::string& text) {
    const json ui = Json(d.Run("ui"));
    for (const json& w : ui["widgets"])
        if (w.value("text", "") == text) return true;
    return false;
}
/// Whether a visible widget's text starts with `prefix`.
bool ShowsStarting(drive::Driver& d, const std::string& prefix) {
    const json ui = Json(d.Run("ui"));
    for (const json& w : ui["widgets"])
        if (w.value("text", "").rfind(prefix, 0) == 0) return true;
    return false;
}

/// Pictures for a person to look at, when QM_SHOTS names a folder.
void Shot(drive::Driver& d, const std::string& name) {
    if (const char* folder = std::getenv("QM_SHOTS")) d.Run("shot " + (std::filesystem::path(folder) / name).string());
}

TEST(MenuStartup, ANewProfileGoesThroughLogoLanguageAndLoadingToTheMenu) {
    drive::Driver d({});
    ASSERT_TRUE(d.Run("wait 1.5").ok);
    EXPECT_TRUE(Shows(d, "QUELLA MORNE")) << "the logo plays first";
    EXPECT_FALSE(Shows(d, "Choose your language"));
    Shot(d, "logo.png");

    ASSERT_TRUE(d.Run("until \"Choose your language\" 8").ok);
    EXPECT_EQ(Json(d.Run("state"))["scene"], "Startup");
    Shot(d, "language.png");
    ASSERT_TRUE(d.Run("tap Español").ok);
    EXPECT_TRUE(Shows(d, "Elige tu idioma")) << "the box speaks the chosen language at once";
    ASSERT_TRUE(d.Run("tap Aceptar").ok);
    ASSERT_TRUE(d.Run("wait 0.6").ok);
    EXPECT_TRUE(ShowsStarting(d, "Tip : ")) << "the loading screen comes up under the fade";
    EXPECT_TRUE(Shows(d, "Versión"));
    Shot(d, "loading.png");

    ASSERT_TRUE(d.Run("until Mainmenu 5").ok);
    // The menu covers itself with its own loading screen and then lets the player in.
    ASSERT_TRUE(d.Run("wait 3").ok);
    EXPECT_EQ(Json(d.Run("state"))["scene"], "Mainmenu");
    EXPECT_FALSE(ShowsStarting(d, "Tip : ")) << "the menu's loading screen ends with no server anywhere";

    // A second start asks nothing and keeps the language.
    ASSERT_TRUE(d.Run("restart").ok);
    ASSERT_TRUE(d.Run("until Versión 8").ok);
    EXPECT_FALSE(Shows(d, "Elige tu idioma"));
    EXPECT_FALSE(Shows(d, "Choose your language"));
    ASSERT_TRUE(d.Run("until Mainmenu 5").ok);
}

TEST(MenuStartup, TheMatchShortCutStillStartsAMatchFromTheStartUpScene) {
    drive::Driver d({});
    ASSERT_TRUE(d.Run("match WarehouseMaze DeathMatch").ok);
    ASSERT_TRUE(d.Run("wait 2").ok);
    const json state = Json(d.Run("state"));
    EXPECT_EQ(state["scene"], "WarehouseMaze");
    EXPECT_EQ(state["mode"], "DeathMatch");
    EXPECT_FALSE(state["progress"].empty()) << "the match has its progress owner";
    ASSERT_TRUE(d.Run("wait 6").ok);
    EXPECT_EQ(Json(d.Run("state"))["scene"], "WarehouseMaze") << "the start-up never loads the menu over the match";
}

}  // namespace

}  // namespace menu_startup_test
