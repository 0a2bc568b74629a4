/*
 * Captures a player card to a picture file and hands it on with a short text, and fills that card
 * with the player's data each time it is enabled. The share runs as a coroutine: it shows the
 * card, waits, captures, polls for the file, calls Share if the file exists, and then hides the
 * card and restores the orientation. The card loads the weapon atlas before it draws any weapon
 * and gives it back when disabled, after the sprites taken from it. On the desktop, sharing means
 * telling the player where the file lies, and the settings bridge only logs.
 */
#include "game/frontend/screenshot_share.h"

#include <system_error>

#include "engine/core/clock.h"
#include "engine/render/screenshot.h"
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/frontend/game_links.h"
#include "game/lobby/profile_pictures.h"
#include "game/services/analytics.h"
#include "game/services/my_fb.h"

namespace frontend {

engine::Static<engine::Ref<NativeSettingApp>> NativeSettingApp::Instance;

namespace {

// Used both to load and to remove the atlas; the two calls must name the same path to stay paired.
constexpr const char* kWeaponAtlas = "GUI/GunWeapons";

/// Shows the sprite of `path`; an image whose sprite is missing draws nothing rather than a blank box.
void ShowPicture(engine::Image& image, const std::string& path) {
    foundation::ShowMenuSprite(image, path);
    // Set from the result in both directions, so an image switched off by a missing picture comes
    // back on when a later one is found.
    image.SetEnabled(image.sprite != nullptr);
}

foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }

/// Puts a weapon's picture on an image: from the weapon atlas when it is loaded, else by path.
void ShowWeapon(foundation::Atlas* atlas, engine::Image& image, const std::string& weapon) {
    // The atlas must really hold the weapon, not just be loaded; otherwise the picture is looked
    // up by path under "GunImage/". The image is enabled explicitly in the atlas case because an
    // earlier ShowPicture may have switched it off.
    if (atlas && atlas->GetSprite(weapon)) {
        atlas->AssignSprite(image, weapon);
        image.SetEnabled(true);
    } else {
        ShowPicture(image, "GunImage/" + weapon);
    }
}

// Nothing records whether the sprite came from the atlas or from a path, so both releases are
// made. Call it while the atlas is still held.
void ReleaseWeapon(foundation::Atlas* atlas, engine::Image* image) {
    engine::Ref<engine::Image> live(image);
    if (!live) return;
    if (atlas) atlas->RemoveSprite(*live);
    foundation::ReleaseMenuSprite(live.Get());
}

}  // namespace

// --- sharing ------------------------------------------------------------------------------------

void ScreenshotShare::ShareScreenshotWithText() { StartCoroutine(ShareSequence()); }

// The last two parameters are unnamed because neither is used here.
void ScreenshotShare::Share(const std::string& shareText, const std::string& imagePath, const std::string&,
                            const std::string&) {
    // The desktop has no share sheet: the picture stays in the profile folder and the player is
    // told where it is.
    if (savedPathText) savedPathText->text = imagePath;
    if (savedNotice) {
        savedNotice->SetActive(true);
        // The delayed action captures its own reference and tests it again, as the notice may be
        // gone when the delay, 6 seconds by default, has passed.
        engine::Ref<engine::SceneObject> notice = savedNotice;
        foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
            *this,
            [notice] {
                if (notice) notice->SetActive(false);
            },
            savedNoticeSeconds);
    }
    foundation::DebugHelper::Log("Shared picture saved to " + imagePath);
    if (shared) shared(shareText, imagePath);
}

engine::Sequence ScreenshotShare::ShareSequence() {
    services::Analytics::LogDashboardScreenItemClick("ShareButton");
    orientation = ScreenOrientation::Portrait;
    if (myScreenShot) myScreenShot->SetActive(true);
    auto folder = engine::Device::Current().ProfileFolder();
    screenShotPath = (folder / ScreenshotName).string();
    // The error code overloads keep file system failures from throwing inside the coroutine.
    std::error_code ec;
    // Each share writes to the same name. The old picture has to go first, or the waiting loop
    // below would take it for the new one.
    if (std::filesystem::exists(screenShotPath, ec)) std::filesystem::remove(screenShotPath, ec);
    std::string link = GameLinks::Address(GameLinks::ShareLink);
    // Without a link the text is the tag alone, with no trailing space.
    std::string text = link.empty() ? "#QuellaMorneHeroes" : "#QuellaMorneHeroes " + link;
    // The card was only just enabled; this gives it time on screen before it is captured.
    co_await engine::Seconds(1);

    auto write = capture ? capture : [](const std::filesystem::path& p) { return engine::Screenshot::Capture(p); };
    // The result only chooses the wording of the warning below. Whether anything is shared depends
    // on the file being there.
    bool written = write(screenShotPath);
    // A failed write never brings the file: wait a few seconds at most, then give the share up.
    double giveUpAt = engine::Time::Realtime() + captureTimeout;
    // The file may appear some time after the capture call returns. With the default timeout of 4
    // seconds and a 0.05 second step, this checks about 80 times at most, yielding between checks
    // so the game keeps running.
    while (!std::filesystem::exists(screenShotPath, ec) && engine::Time::Realtime() < giveUpAt)
        co_await engine::Seconds(0.05f);
    if (std::filesystem::exists(screenShotPath, ec))
        Share(text, screenShotPath, {}, {});
    else
        foundation::DebugHelper::LogWarning(written ? "The shared picture did not appear; nothing was shared."
                                                    : "The shared picture could not be written; nothing was shared.");
    // Reached after a share and after giving up alike, so the card does not stay over the screen.
    if (myScreenShot) myScreenShot->SetActive(false);
    co_await engine::Seconds(0.2f);
    // Goes back to landscape only if the value is still the one set at the start; a change made
    // during the waits is kept.
    if (orientation == ScreenOrientation::Portrait) orientation = ScreenOrientation::LandscapeLeft;
}

// --- the card -------------------------------------------------------------------------------------

void ScreenShot::OnEnable() {
    if (BGImage) {
        // Cleared first so that the enabled test in ShowPicture reflects this load and not a
        // sprite left from before.
        BGImage->sprite = nullptr;
        ShowPicture(*BGImage, "BG/ScreenShotBG");
    }
    StartSetData();
    // Must come before the two weapon steps below, which draw from it. Without an atlas they fall
    // back to single pictures.
    if (auto* atlases = foundation::AtlasManager::Instance.Get().Get())
        weaponAtlas = atlases->LoadAtlasAtPath(kWeaponAtlas);
    GetBestWeapon();
    FilterUnlockedGun();
}

void ScreenShot::OnDisable() {
    foundation::ReleaseMenuSprite(levelImage.Get());
    // The sprites are released through this pointer first; only then is the atlas removed and the
    // reference dropped.
    foundation::Atlas* atlas = weaponAtlas.Get();
    ReleaseWeapon(atlas, bestWeapon.Get());
    for (auto& slot : unlockedGunsImage) {
        ReleaseWeapon(atlas, slot.Get());
        // FilterUnlockedGun only switches slots on, so they are all hidden here. Otherwise a later
        // opening with fewer weapons would show leftover slots.
        if (slot) slot->Object().SetActive(false);
    }
    if (weaponAtlas)
        if (auto* atlases = foundation::AtlasManager::Instance.Get().Get()) atlases->RemoveAtlas(kWeaponAtlas);
    weaponAtlas = nullptr;
    unlockedGunName.clear();
    foundation::ReleaseMenuSprite(BGImage.Get());
}

void ScreenShot::StartSetData() {
    if (profilePicture) {
        profilePicture->texture = services::MyFB::IsLoggedIn() ? lobby::UserProfileInfo::ProfilePicture()
                                                               : lobby::UserProfileInfo::GuestPicture();
        // A picture that is not available leaves a null texture, and the image is then switched
        // off.
        profilePicture->SetEnabled(profilePicture->texture != nullptr);
    }
    playerid = lobby::UserProfileInfo::Uid();
    if (playerIDText) {
        // With idLength 6, the ten-character id "AB12345678" gives startIndex 4 and shows "ID :
        // 345678". An id of exactly six characters starts at 0 and is shown whole.
        if (static_cast<int>(playerid.size()) >= idLength) {
            startIndex = static_cast<int>(playerid.size()) - idLength;
            length = idLength;
            playerIDText->text = "ID : " + playerid.substr(startIndex, length);
        } else {
            // A shorter id (none before the first log-in) is shown whole; no id leaves the line empty.
            startIndex = 0;
            length = static_cast<int>(playerid.size());
            playerIDText->text = playerid.empty() ? std::string() : "ID : " + playerid;
        }
    }
    auto* owner = Owner();
    // The picture and id above need no data manager and are already set; the name, level and
    // figures keep their previous content.
    if (!owner) return;
    auto& data = owner->Gamedata();
    if (playerNameText) playerNameText->text = data.playerProfile.playerName;
    // The captions are terms under their own English words, so the card speaks the player's language.
    auto& texts = engine::Device::Current().Texts();
    if (playerLevelText) playerLevelText->text = texts.Get("Level") + " " + std::to_string(data.Level());
    if (levelImage) ShowPicture(*levelImage, "LevelMedals/" + std::to_string(data.Level()));
    // Builds a two-line rich text, a small translated caption above a larger bold number. The
    // caption doubles as the localization key, so changing its wording here also changes the
    // lookup.
    auto figure = [&texts](const char* caption, int value) {
        return "<size=20>" + texts.Get(caption) + "</size>\n<b><size=26>" + std::to_string(value) + "</size></b>";
    };
    if (roundPlayedText) roundPlayedText->text = figure("Round Played", data.GamesPlayed());
    if (killValueText) killValueText->text = figure("Kills", data.Kills());
    if (roundWonText) roundWonText->text = figure("Round Won", data.Victories());
}

void ScreenShot::GetBestWeapon() {
    if (!bestWeapon) return;
    auto* owner = Owner();
    std::string best = owner ? owner->Gamedata().killCount.FindKeyOfMaxValue() : std::string();
    // Covers a missing data manager as well as an empty result. The object is hidden, which is why
    // the other path has to activate it again.
    if (best.empty()) {
        bestWeapon->Object().SetActive(false);
        return;
    }
    bestWeapon->Object().SetActive(true);
    ShowWeapon(weaponAtlas.Get(), *bestWeapon, best);
}

void ScreenShot::FilterUnlockedGun() {
    unlockedGunName.clear();
    auto* owner = Owner();
    if (!owner) return;
    auto& held = owner->Gamedata().Unlockgun.customList;
    auto& catalogue = foundation::WeaponUpgradeDataHolder::Instance();
    // One pass per category puts all primary weapons before the secondary ones while keeping the
    // held order within each. Weapons of other categories are left out.
    for (auto wanted : {foundation::WeaponCategory::Primary, foundation::WeaponCategory::Secondary})
        for (auto& name : held) {
            // Names the catalogue does not know are dropped before their category is asked for.
            if (!catalogue.GetWeaponUpgradeDataOf(name)) continue;
            weaponCategory = catalogue.GetCategoryOfWeapon(name);
            if (weaponCategory == wanted) unlockedGunName.push_back(name);
        }
    // Slots and names share the index: five names with three slots show the first three, and an
    // unset slot uses up its name instead of passing it to the next slot.
    for (std::size_t i = 0; i < unlockedGunName.size() && i < unlockedGunsImage.size(); ++i) {
        auto& slot = unlockedGunsImage[i];
        if (!slot) continue;
        slot->Object().SetActive(true);
        ShowWeapon(weaponAtlas.Get(), *slot, unlockedGunName[i]);
    }
}

// --- the phone's settings ---------------------------------------------------------------------------

void NativeSettingApp::Awake() {
    // The first instance to wake keeps the place, and later ones do not replace it while it is
    // alive.
    if (!Instance.Get().Get()) Instance = this;
}

void NativeSettingApp::OpenNativeSettingApp() {
    // The desktop has no settings application to open for the game; its own settings stay in the
    // menu's settings panel.
    foundation::DebugHelper::Log("No system settings application to open on this device.");
}

}  // namespace frontend
