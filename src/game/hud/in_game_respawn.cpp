/*
 * Drives the screen shown after a death and carries out the cash purchases of consumables.
 * Enabling it writes the top bar and owned counts at once and queues FillContainer, which sorts
 * the players and spawns a pooled row for each; disabling it returns those rows and lets go of the
 * sprites. The buy handlers pass their count text to the menu hub, while the purchase functions
 * check the cash, charge it, save and write the new count into the text they are given. DeadEntry
 * and ValueChanged bring in the kill details and currency changes. The saved progress held by
 * DataManager is the state shared by the top bar, the counts and the purchases.
 */
#include "game/hud/in_game_respawn.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/tween.h"
#include "engine/scene/pool.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_events.h"
#include "game/hud/scoreboard_panel.h"
#include "game/hud/weapon_indicators.h"
#include "game/match/game_manager.h"
#include "game/match/player_ordering.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/services/analytics.h"

namespace hud {

namespace {

constexpr float kFillDelay = 0.5f;    ///< seconds from showing to the score list
constexpr float kCountUpSeconds = 1;  ///< currency texts count to a new amount
constexpr const char* kCountSound = "Gold & Cash";

// Cuts at the first blank, so "Ann Lee" gives "Ann"; a name that starts with a blank gives an
// empty string.
std::string FirstWord(const std::string& name) {
    const auto end = name.find_first_of(" \t\r\n");
    return end == std::string::npos ? name : name.substr(0, end);
}

std::string Upper(std::string s) {
    // toupper is defined for unsigned char values and EOF only, and a plain char may be negative
    // for non-ASCII bytes, hence the cast.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

/// The whole number a text shows; 0 when it shows none.
int Shown(const engine::Text& text) { return std::atoi(text.text.c_str()); }

void SetText(engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

/// A sprite by path through the menu hub, when a sprite manager can give it.
void ShowSprite(engine::Image& image, const std::string& path) {
    if (foundation::SpriteManager::Instance.Get().Get()) foundation::ShowMenuSprite(image, path);
}

// Points into the DataManager's own data, so changes made through it are changes to the live
// progress. Null while there is no manager.
foundation::GameData* Progress() {
    foundation::DataManager* data = foundation::DataManager::Instance.Get().Get();
    return data ? &data->Gamedata() : nullptr;
}

// Does nothing when the menu or its popup is missing; the callers refuse the purchase either way.
void OpenNotEnoughCash() {
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    if (economy::NotEnoughCashPopup* popup = menu ? menu->notEnoughCashPopup.Get() : nullptr)
        popup->OpenNotEnoughCashPopup();
}

}  // namespace

// The count comes from one of two places: the menu's upgrader for this weapon if there is one,
// otherwise the progress map. Without either the answer is 0.
int RefreshOwnedAmmo(const std::string& weaponName) {
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    if (economy::GunWeaponUpgrader* upgrader =
            menu && menu->weaponUpgraderDictionary ? menu->weaponUpgraderDictionary->Get(weaponName) : nullptr) {
        // Reloaded before reading, so the count isn't one left from an earlier load.
        upgrader->LoadData();
        return upgrader->ammo;
    }
    foundation::GameData* progress = Progress();
    if (!progress) return 0;
    // The default is stored, not merely returned, so later calls read the same entry and the
    // lookup below always finds one. This function itself doesn't ask for a save.
    if (!progress->ammoCount.Contains(weaponName))
        progress->ammoCount.Add(weaponName, ConsumableAmmoTerms(weaponName).defaultAmmo);
    return progress->ammoCount[weaponName];
}

foundation::AmmoParameters ConsumableAmmoTerms(const std::string& weaponName) {
    // Consumables have no upgrade steps, so their terms are the base ones.
    const foundation::WeaponUpgradeData* entry =
        foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf(weaponName);
    // A weapon the catalogue doesn't know yields value-initialised terms instead of an error, so
    // callers need no null check.
    return entry ? entry->defaultParameters.ammoParameters : foundation::AmmoParameters{};
}

void PurchaseMedKit(engine::Text& countText) {
    // Logged before any check, so clicks that end in a refusal are counted too.
    services::Analytics::LogRespawnScreenItemClick("MedkitBuy");
    foundation::DataManager* data = foundation::DataManager::Instance.Get().Get();
    if (!data) return;
    foundation::GameData& progress = data->Gamedata();
    // Exactly enough cash is accepted: with 100 cash and a price of 100 the purchase goes through
    // and leaves 0.
    if (progress.Cash() < data->medkitPrice) {
        OpenNotEnoughCash();
        return;
    }
    progress.SetCash(progress.Cash() - data->medkitPrice);
    progress.SetMedKit(progress.MedKit() + 1);
    // Comes after both changes, so the charge and the new kit go into the same save.
    data->SaveDataProcess(false);
    countText.text = CountText(progress.MedKit());
}

void PurchaseAmmoPack(frontend::MainMenuManager& menu, const std::string& weaponName, std::string_view clickName,
                      engine::Text& countText) {
    services::Analytics::LogRespawnScreenItemClick(clickName);
    foundation::DataManager* data = foundation::DataManager::Instance.Get().Get();
    if (!data) return;
    // Called for its side effect, the result being dropped: a weapon without a count gets its
    // default stored before the purchase goes on.
    RefreshOwnedAmmo(weaponName);
    const foundation::AmmoParameters terms = ConsumableAmmoTerms(weaponName);
    foundation::GameData& progress = data->Gamedata();
    if (progress.Cash() < terms.ammoPrice) {
        OpenNotEnoughCash();
        return;
    }
    progress.SetCash(progress.Cash() - terms.ammoPrice);
    data->SaveDataProcess(false);
    menu.OnWeaponAmmoPurchased(weaponName, terms.ammoToPurchase);
    // Read back from the store instead of being added up here, so the text shows what the menu's
    // purchase hook really left there.
    countText.text = CountText(RefreshOwnedAmmo(weaponName));
}

void InGameRespawn::OnEnable() {
    if (chatMessageLog) chatMessageLog->Object().SetActive(false);
    if (InGameEvents* banners = InGameEvents::Instance.Get().Get()) banners->ResetAllValues();
    engine::Ref<InGameRespawn> self(*this);
    // The callback outlives this call by half a second, so it tests its reference in case the
    // screen has been destroyed meanwhile.
    foundation::BehaviourExtension::InvokeAction(
        *this,
        [self] {
            if (self) self->FillContainer();
        },
        kFillDelay);
    TopbarValuesSet();
    ExplosiveValueSet();
}

void InGameRespawn::OnDisable() {
    DispawnScoreBoard(true);
    ReleaseKilledByWeapon();
    // Matches ShowSprite, which also takes a sprite only when a sprite manager exists.
    if (levelShield && foundation::SpriteManager::Instance.Get().Get())
        foundation::ReleaseMenuSprite(levelShield.Get());
}

void InGameRespawn::DeadEntry(const std::string& victim, const std::string& killer, const std::string& weaponUsed,
                              bool isHeadShot) {
    // Returns before touching anything, so the names and gun of the previous entry stay on screen.
    if (weaponUsed.empty()) return;
    SetText(killerName, FirstWord(killer));
    SetText(victimName, FirstWord(victim));
    if (headShotImage) headShotImage->Object().SetActive(isHeadShot);
    if (killedByWeapon) {
        // The new picture is taken before the old one goes, so the same gun is not drawn again.
        std::shared_ptr<engine::Sprite> gun = GunStatusShower::GetGunWhiteImage(weaponUsed);
        ReleaseKilledByWeapon();
        killedByWeapon->sprite = gun;
        // The name is kept only when a picture was really obtained. ReleaseKilledByWeapon goes by
        // this name, so each release answers one successful take.
        if (gun) killedByWeaponGun_ = weaponUsed;
        // An image without a picture would draw a plain block.
        killedByWeapon->SetEnabled(gun != nullptr);
    }
}

void InGameRespawn::ReleaseKilledByWeapon() {
    // The image drops the picture before the reference is released, so it never points at one
    // already let go.
    if (killedByWeapon) killedByWeapon->sprite = nullptr;
    // An empty name means nothing is held, which makes repeated calls harmless, such as OnDisable
    // on a screen that never got a kill entry.
    if (killedByWeaponGun_.empty()) return;
    GunStatusShower::ReleaseGunWhiteImage(killedByWeaponGun_);
    killedByWeaponGun_.clear();
}

// Names are matched exactly, in lower case; other properties are ignored. A "gold" change to 250
// counts the gold text from the number it shows up or down to 250.
void InGameRespawn::ValueChanged(const std::string& propertyname, const foundation::AnyValue& value) {
    if (propertyname.empty()) return;
    if (propertyname == "cash")
        ChangeCashText(foundation::ToText(value));
    else if (propertyname == "gold")
        ChangeGoldText(foundation::ToText(value));
    else if (propertyname == "dia")
        ChangeDiamondText(foundation::ToText(value));
}

// The three handlers differ in slot and menu operation: slot 0 here, 1 for remote charges, 2 for
// med kits. The slot's text goes along so that the purchase can write the new count into it.
void InGameRespawn::FragGrenadeIncrease() {
    if (frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
        menu && explosiveValuesText[0])
        menu->OnGrenadePurchase(*explosiveValuesText[0]);
}

void InGameRespawn::RemoterIncrease() {
    if (frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
        menu && explosiveValuesText[1])
        menu->OnRemoteC4Purchase(*explosiveValuesText[1]);
}

void InGameRespawn::MediKitIncrease() {
    if (frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
        menu && explosiveValuesText[2])
        menu->OnMedKitPurchase(*explosiveValuesText[2]);
}

void InGameRespawn::TopbarValuesSet() {
    foundation::DataManager* data = foundation::DataManager::Instance.Get().Get();
    if (!data) return;
    foundation::GameData& progress = data->Gamedata();
    // The amounts are written outright, without counting. CountTo later reads these texts back as
    // its starting numbers, so they must stay plain digits.
    SetText(cashText, std::to_string(progress.Cash()));
    SetText(goldText, std::to_string(progress.Gold()));
    SetText(diamondText, std::to_string(progress.Diamond()));
    const int level = progress.Level();
    if (levelSlider) {
        const std::vector<int>& needed = data->requiredXpForLevelUp;
        // The level indexes the table directly. With {100, 250}, level 1 sets a maximum of 250,
        // while level 2 is past the end and leaves the slider's maximum as it was.
        if (level >= 0 && level < static_cast<int>(needed.size()))
            levelSlider->maxValue = static_cast<float>(needed[level]);
        // Follows the maximum, so the experience is set against the range of the current level.
        levelSlider->SetValue(static_cast<float>(progress.Experience()));
    }
    if (levelShield) {
        ShowSprite(*levelShield, "LevelMedals/" + std::to_string(level));
        // Without a medal picture the image is switched off, the same rule DeadEntry applies to
        // the gun.
        levelShield->SetEnabled(levelShield->sprite != nullptr);
    }
    SetText(levelNo, " " + std::to_string(level));
    SetTextInUI(progress.playerProfile.playerName);
}

void InGameRespawn::ExplosiveValueSet() {
    foundation::GameData* progress = Progress();
    if (!progress) return;
    // Med kits have a counter of their own in the progress, apart from the ammunition map the loop
    // reads.
    SetText(explosiveValuesText[2], CountText(progress->MedKit()));
    // The weapon screen's equipment, the med kit (last) aside.
    const std::vector<std::string>& equipment = economy::GunSelectScripts::equipmentsItemList;
    // Writing i + 1 < size() leaves out the last entry and also copes with an empty list, where
    // size() - 1 would wrap round to a huge number. Three entries fill slots 0 and 1, and slot 2
    // keeps the med kits.
    for (std::size_t i = 0; i + 1 < equipment.size() && i < explosiveValuesText.size(); ++i)
        SetText(explosiveValuesText[i], CountText(RefreshOwnedAmmo(equipment[i])));
}

void InGameRespawn::FillContainer() {
    // Rows of an earlier fill go back first: a screen hidden before its fill ran would otherwise
    // keep them, and the next death would list every player twice.
    DispawnScoreBoard(true);

    sortedPlayerList.clear();
    if (match::GameManager* match = match::GameManager::Instance.Get().Get()) {
        // Empty references are left out here because the sort below dereferences every element.
        for (auto& [name, player] : match->playerList)
            if (player) sortedPlayerList.push_back(player);
    } else {
        for (player::PlayerManager* player : engine::FindObjectsOfType<player::PlayerManager>())
            sortedPlayerList.emplace_back(player);
    }
    // A stable sort keeps players who compare equal in the order they were collected, so ties
    // don't swap places by chance.
    std::stable_sort(sortedPlayerList.begin(), sortedPlayerList.end(),
                     [](const engine::Ref<player::PlayerManager>& a, const engine::Ref<player::PlayerManager>& b) {
                         return match::PlayerManagerOrderingClassOnKillCount::Compare(*a, *b) < 0;
                     });

    engine::Pool* pool = engine::FindPool(foundation::Constants::InGamePoolName);
    // By now sortedPlayerList is complete, so it is up to date even when no rows can be shown.
    if (!pool || !scoreboardPlayerPrefab || !containerTransform) {
        foundation::DebugHelper::Log("InGameRespawn: no score row template, container or pool \"inGame\"");
        return;
    }
    for (engine::Ref<player::PlayerManager>& player : sortedPlayerList) {
        engine::SceneObject& row = pool->Spawn(scoreboardPlayerPrefab->Object(), &containerTransform->GetTransform());
        row.GetTransform().SetLocalScale(engine::Vector3::One());
        // Recorded before the component check, so a row that can't be filled is still returned by
        // DispawnScoreBoard.
        rows_.emplace_back(row);
        auto* entry = row.GetComponent<ScoreboardPlayer>();
        if (!entry) continue;
        // The highlight is set on every row, not just switched on for the local player, since a
        // reused row may still carry it from its last use.
        if (row.GetTransform().ChildCount() > 0)
            row.GetTransform().GetChild(0).Object().SetActive(player->IsLocalPlayer());
        SetText(entry->deathText, std::to_string(player->playerMissionProgress.NoOfDeaths()));
        SetText(entry->killsText, std::to_string(player->playerMissionProgress.NoOfKills()));
        // A player without an id still gets a row, with kills and deaths but an empty name.
        SetText(entry->playerNameText, FirstWord(player->playerId ? player->playerId->PlayerName() : std::string()));
    }
}

// "john smith" is shown as "JOHN".
void InGameRespawn::SetTextInUI(const std::string& name) { SetText(playerName, Upper(FirstWord(name))); }

void InGameRespawn::DispawnScoreBoard(bool isParentNull) {
    engine::Pool* pool = engine::FindPool(foundation::Constants::InGamePoolName);
    for (engine::Ref<engine::SceneObject>& row : rows_) {
        // A row may have been destroyed since it was spawned; its reference is then empty and
        // there is nothing to return.
        if (!row) continue;
        if (pool) {
            // The pool puts a returned row under itself, which also detaches it.
            pool->Despawn(*row);
        } else {
            // Without the pool the row is at least hidden. This is the one path where isParentNull
            // matters, deciding whether the row also leaves the container.
            row->SetActive(false);
            if (isParentNull) row->GetTransform().SetParent(nullptr, false);
        }
    }
    // Forgetting the rows makes a second call do nothing, so OnDisable and the next FillContainer
    // can both call this without returning a row twice.
    rows_.clear();
}

void InGameRespawn::ChangeCashText(const std::string& value) { CountTo(cashText.Get(), value); }
void InGameRespawn::ChangeGoldText(const std::string& value) { CountTo(goldText.Get(), value); }
void InGameRespawn::ChangeDiamondText(const std::string& value) { CountTo(diamondText.Get(), value); }

void InGameRespawn::CountTo(engine::Text* text, const std::string& value) {
    // Comes before the null check, so the sound plays even when the text isn't there.
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get()) audio->PlaySFX(kCountSound);
    if (!text) return;
    // Starts from the number on display, not the last target, so a change that arrives mid-count
    // carries on from there: a text at "120" with a new value of 150 runs from 120 to 150.
    const float from = static_cast<float>(Shown(*text));
    const float to = static_cast<float>(std::atof(value.c_str()));
    engine::Ref<engine::Text> target(*text);
    engine::Tweening().Value(*text, from, to, kCountUpSeconds, [target](float v) {
        // The cast drops the fraction, so the text shows whole numbers throughout: 15.8 on the way
        // from 10 to 20 reads 15. The digits also keep the text readable for the next count.
        if (target) target->text = std::to_string(static_cast<int>(v));
    });
}

}  // namespace hud
