/*
 * Exercises the asset registry, the file reader and the device's work queue. Assets are registered
 * as builder functions under a path, built when asked for, and kept until an unload finds them
 * unused. Background loads and work posted from other threads take effect only when a frame runs,
 * so those tests check the state before and after Frame(). The file reader is tested without a
 * device, on a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/core/resources.h"
#include "engine/fixture.h"
#include "engine/scene/object.h"

namespace resources_test {

using namespace engine;
using enginetest::DeviceTest;

namespace {
class Note : public Asset {
public:
    std::string text;
};
}  // namespace

TEST_F(DeviceTest, ResourcesByPathAreTypedAndBuiltOnce) {
    int builds = 0;
    // The builder captures the local counter by reference, so it may only run while this test is
    // still in scope.
    device_.Assets().Register("Notes/a", [&] {
        ++builds;
        auto n = std::make_shared<Note>();
        n->text = "hello";
        return n;
    });
    EXPECT_EQ(device_.Assets().Load<Note>("Notes/a")->text, "hello");
    EXPECT_EQ(device_.Assets().Load<Note>("Notes/a")->Path(), "Notes/a");
    // Two loads of the same path, one build: the second came from the stored asset.
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(device_.Assets().Load<Template>("Notes/a"), nullptr) << "another type gives null";
    EXPECT_EQ(device_.Assets().Load<Note>("notes/a"), nullptr) << "paths are case-sensitive";
    EXPECT_EQ(device_.Assets().Load<Note>("Notes/missing"), nullptr);
}

TEST_F(DeviceTest, LoadingAFolderTakesItsOwnPathsOfTheAskedType) {
    auto& assets = device_.Assets();
    // Two paths lie inside the folder. "GunsOld/ak" and "Gunsmith" merely start with the same
    // letters, so a bare prefix test would wrongly take them.
    for (const char* p : {"Guns/ak", "Guns/Pistols/deagle", "GunsOld/ak", "Gunsmith", "Other/ak"})
        assets.Register(p, [] { return std::make_shared<Note>(); });
    assets.RegisterTemplate("Guns/ak-template", [] { return SceneObject::CreateTemplate("ak"); });
    auto paths = [](const std::vector<std::shared_ptr<Note>>& notes) {
        std::vector<std::string> out;
        for (auto& n : notes) out.push_back(n->Path());
        return out;
    };
    // Results come in path order, where capitals sort before small letters, so "Pistols" precedes
    // "ak".
    const std::vector<std::string> guns{"Guns/Pistols/deagle", "Guns/ak"};
    EXPECT_EQ(paths(assets.LoadAll<Note>("Guns")), guns) << "a sibling sharing the prefix is no part of it";
    EXPECT_EQ(paths(assets.LoadAll<Note>("Guns/")), guns);
    EXPECT_EQ(assets.LoadAll<Template>("Guns").size(), 1u);
    EXPECT_TRUE(assets.LoadAll<Note>("Missing").empty());
    // All five notes match, but the template registered beside them is of another type and is not
    // counted.
    EXPECT_EQ(assets.LoadAll<Note>("").size(), 5u) << "the empty folder is the whole root";
}

TEST_F(DeviceTest, BackgroundLoadsFinishOnALaterFrame) {
    device_.Assets().Register("Notes/b", [] { return std::make_shared<Note>(); });
    auto found = device_.Assets().LoadAsync("Notes/b");
    auto missing = device_.Assets().LoadAsync("Notes/none");
    int calls = 0;
    // Adds one only when the asset is there, so calls also proves that it was set before the
    // callback ran.
    found->completed = [&](ResourceRequest& r) { calls += r.asset != nullptr; };
    EXPECT_FALSE(found->isDone);
    Frame();
    // A request for an unknown path finishes as well, with a null asset, so waiting on isDone
    // cannot hang.
    EXPECT_TRUE(found->isDone && missing->isDone);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(missing->asset, nullptr);
}

TEST(Resources, FilesOutsideTheAssetRootCannotBeRead) {
    auto root = std::filesystem::temp_directory_path() / "qm-resources-test";
    std::filesystem::create_directories(root / "texts");
    std::ofstream(root / "texts" / "en.json") << "{}";
    std::ofstream(root.parent_path() / "qm-secret.txt") << "secret";
    // A link left by an earlier run would make creating it again throw.
    std::filesystem::remove(root / "escape");
    std::filesystem::create_directory_symlink(root.parent_path(), root / "escape");
    Resources r(root);
    EXPECT_EQ(r.ReadText("texts/en.json"), "{}");
    // Covers climbing out with "..", an absolute path, an empty path, a backslash, a leading "./"
    // and a link that leads outside. Some of these name a file inside the root and are still
    // refused, as only the plain form of a path is accepted.
    for (const char* bad : {"../qm-secret.txt", "texts/../../qm-secret.txt", "/etc/passwd", "", "texts\\en.json",
                            "./texts/en.json", "escape/qm-secret.txt"}) {
        EXPECT_FALSE(r.ReadText(bad).has_value()) << bad;
    }
    // remove_all deletes the link itself and does not follow it, so the temporary folder it points
    // to is kept.
    std::filesystem::remove_all(root);
    std::filesystem::remove(root.parent_path() / "qm-secret.txt");
}

TEST_F(DeviceTest, WorkPostedFromAnotherThreadRunsOnTheDevicesThread) {
    std::thread::id ran;
    std::thread worker([&] { device_.Post([&] { ran = std::this_thread::get_id(); }); });
    // Joining first means the work is already queued when checked, and that ran is not read while
    // another thread could write it.
    worker.join();
    EXPECT_TRUE(ran == std::thread::id{}) << "nothing runs before the next frame";
    Frame();
    EXPECT_TRUE(ran == std::this_thread::get_id());
}

TEST_F(DeviceTest, UnloadingUnusedAssetsDropsWhatNothingHoldsAndKeepsTemplates) {
    auto& assets = device_.Assets();
    struct Holder : Asset {
        std::shared_ptr<Note> note;
    };
    int builds = 0;
    assets.Register("Notes/inner", [&] {
        ++builds;
        return std::make_shared<Note>();
    });
    assets.Register("Notes/outer", [&] {
        auto h = std::make_shared<Holder>();
        h->note = assets.Load<Note>("Notes/inner");
        return h;
    });
    assets.Register("Notes/held", [] { return std::make_shared<Note>(); });
    assets.RegisterTemplate("Guns/ak", [] { return SceneObject::CreateTemplate("ak"); });
    // The result is dropped at once, so nothing outside the registry holds the outer asset.
    assets.Load<Holder>("Notes/outer");
    auto held = assets.Load<Note>("Notes/held");
    SceneObject* root = assets.LoadTemplate("Guns/ak");
    // The inner note is still held by its holder at first and becomes free only once that is gone,
    // so a single pass over the assets might miss it. The held note and the template are not
    // counted.
    EXPECT_EQ(assets.UnloadUnusedAssets(), 2) << "the holder, then the note it alone held";
    EXPECT_EQ(assets.Load<Note>("Notes/held"), held);
    EXPECT_EQ(assets.LoadTemplate("Guns/ak"), root) << "template roots are handed out as plain pointers";
    assets.Load<Note>("Notes/inner");
    // The first build came from loading the outer asset, the second from the load just above.
    EXPECT_EQ(builds, 2) << "a dropped asset is built again";
}

}  // namespace resources_test
