/*
 * Keeps three small records, profile, currency and configuration, each as one held instance stored
 * whole under its own key. The first Instance() call loads the record or falls back to a default
 * one, and from then on each setter changes a field and saves the entire record at once. Loading
 * and saving go through DataManager's default settings, which SaveUtility also uses for free-form
 * JSON kept as text. RegisterRecordTypes fixes the order in which the fields are written and read
 * back.
 */
#include "game/foundation/gameplay_profile.h"

#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"

namespace foundation::gameplay {

engine::Static<std::unique_ptr<PlayerProfileData>> PlayerProfileData::_instance;
engine::Static<std::unique_ptr<CurrencyData>> CurrencyData::_instance;
engine::Static<std::unique_ptr<GameConfiguration>> GameConfiguration::_instance;

namespace {

/// The shared pattern of the three records: one held instance, loaded on first use.
template <class T>
T& HeldOrLoaded(std::unique_ptr<T>& held) {
    // LoadData fills the same static pointer that held refers to. It leaves the pointer empty when
    // nothing is stored, hence the second test, which makes the default record.
    if (!held) T::LoadData();
    if (!held) held = std::make_unique<T>();
    return *held;
}

template <class T>
void LoadInto(std::unique_ptr<T>& held) {
    if (std::optional<T> loaded = DataManager::LoadWithDefaultSettings<T>(T::kKey)) {
        // Replaces the held object, so a reference taken from Instance() before a successful
        // reload is no longer valid. When nothing loads, the current object stays.
        held = std::make_unique<T>(std::move(*loaded));
    }
}

template <class T>
void SaveHeld(const std::unique_ptr<T>& held) {
    // Does nothing before the serializer is ready or while no record is held, so saving early does
    // not write a default record.
    if (DataManager::IsSerializerInitialized() && held) DataManager::SaveWithDefaultSettings(*held, T::kKey);
}

}  // namespace

// Building a record starts the serializer, which SaveHeld requires to be ready before it writes.
PlayerProfileData::PlayerProfileData() { DataManager::InitializeSerializer(); }
PlayerProfileData& PlayerProfileData::Instance() { return HeldOrLoaded(_instance.Get()); }
void PlayerProfileData::LoadData() { LoadInto(_instance.Get()); }
void PlayerProfileData::SaveData() { SaveHeld(_instance.Get()); }
// Asks the store, not the held instance: a default record that has never been saved does not
// count.
bool PlayerProfileData::IsDataSaved() { return DataManager::ExistsWithDefaultSettings(kKey); }

void PlayerProfileData::SetPlayerName(std::string name) {
    _playerName = std::move(name);
    // Saves the held instance, not this object, so a setter called on a separate copy changes the
    // copy but stores the held values.
    SaveData();
}

void PlayerProfileData::SetPlayerProfilePictureName(std::string name) {
    _playerProfilePictureName = std::move(name);
    SaveData();
}

CurrencyData::CurrencyData() { DataManager::InitializeSerializer(); }
CurrencyData& CurrencyData::Instance() { return HeldOrLoaded(_instance.Get()); }
void CurrencyData::LoadData() { LoadInto(_instance.Get()); }
void CurrencyData::SaveData() { SaveHeld(_instance.Get()); }

void CurrencyData::SetGameDollars(int amount) {
    // Debts are not kept: SetGameDollars(-5) stores and saves 0.
    _gameDollars = amount < 0 ? 0 : amount;
    SaveData();
}

GameConfiguration::GameConfiguration() { DataManager::InitializeSerializer(); }
GameConfiguration& GameConfiguration::Instance() { return HeldOrLoaded(_instance.Get()); }
void GameConfiguration::LoadData() { LoadInto(_instance.Get()); }
void GameConfiguration::SaveData() { SaveHeld(_instance.Get()); }
bool GameConfiguration::IsDataSaved() { return DataManager::ExistsWithDefaultSettings(kKey); }

// The value is kept as given, with no range check, and every call saves the whole configuration.
void GameConfiguration::SetMouseSensitivity(float value) {
    _mouseSensitivity = value;
    SaveData();
}

void GameConfiguration::SetMusicVolume(float value) {
    _musicVolume = value;
    SaveData();
}

void GameConfiguration::SetSfxOn(bool on) {
    _sfxOn = on;
    SaveData();
}

void GameConfiguration::SetSelfDamage(bool on) {
    _selfDamage = on;
    SaveData();
}

// The JSON is stored as a plain string, so LoadData has to ask for a string under the same key.
void SaveUtility::SaveData(const engine::Json& value, std::string_view key) {
    DataManager::SaveWithDefaultSettings(value.Dump(), key);
}

// Returns nothing both when the key is absent and when the text cannot be parsed; only the second
// case is logged.
std::optional<engine::Json> SaveUtility::LoadData(std::string_view key) {
    std::optional<std::string> text = DataManager::LoadWithDefaultSettings<std::string>(key);
    if (!text) return std::nullopt;
    try {
        return engine::Json::Parse(*text);
    } catch (const engine::JsonError& e) {
        DebugHelper::LogError("The saved '" + std::string(key) + "' is not JSON: " + e.what());
        return std::nullopt;
    }
}

void RegisterRecordTypes(engine::TypeRegistry& types) {
    using engine::BinaryReader;
    using engine::BinaryWriter;
    // The fields carry no names or tags, so reader and writer must keep the same order and types.
    // Swapping the two strings in one of them would exchange name and picture in existing saves.
    types.Register<PlayerProfileData>(
        "gameplay.PlayerProfileData",
        [](BinaryWriter& w, const PlayerProfileData& p) {
            w.WriteString(p._playerName);
            w.WriteString(p._playerProfilePictureName);
        },
        [](BinaryReader& r) {
            // Fields are set directly because the setters would save the held record in the middle
            // of a load.
            PlayerProfileData p;
            p._playerName = r.ReadString();
            p._playerProfilePictureName = r.ReadString();
            return p;
        });
    types.Register<CurrencyData>(
        "CurrencyData", [](BinaryWriter& w, const CurrencyData& c) { w.WriteInt(c._gameDollars); },
        [](BinaryReader& r) {
            CurrencyData c;
            c._gameDollars = r.ReadInt();
            return c;
        });
    // Two floats, then two flags. A field added to only one of the two functions would shift
    // everything read after it.
    types.Register<GameConfiguration>(
        "GameConfiguration",
        [](BinaryWriter& w, const GameConfiguration& c) {
            w.WriteFloat(c._mouseSensitivity);
            w.WriteFloat(c._musicVolume);
            w.WriteBool(c._sfxOn);
            w.WriteBool(c._selfDamage);
        },
        [](BinaryReader& r) {
            GameConfiguration c;
            c._mouseSensitivity = r.ReadFloat();
            c._musicVolume = r.ReadFloat();
            c._sfxOn = r.ReadBool();
            c._selfDamage = r.ReadBool();
            return c;
        });
}

}  // namespace foundation::gameplay
