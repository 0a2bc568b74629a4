#pragma once
// Three small records of the gameplay code that save themselves with the serialiser's own default
// settings (no password of the game's), and a helper that keeps JSON text under a key. The
// progress proper lives in GameData; nothing in the game writes these records today.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/device.h"
#include "engine/core/json.h"
#include "engine/storage/secure_store.h"
#include "game/foundation/constants.h"

namespace foundation::gameplay {

/// A player name and a profile picture name, saved under "PlayerProfileData". The profile panel
/// only asks whether it was ever saved.
class PlayerProfileData {
public:
    static constexpr std::string_view kKey = Constants::PlayerProfileDataString;

    PlayerProfileData();
    /// The held record; loaded on first use, or a new one when nothing is saved.
    static PlayerProfileData& Instance();
    static void LoadData();
    static void SaveData();
    static bool IsDataSaved();

    const std::string& PlayerName() const { return _playerName; }
    void SetPlayerName(std::string name);
    const std::string& PlayerProfilePictureName() const { return _playerProfilePictureName; }
    void SetPlayerProfilePictureName(std::string name);

    std::string _playerName;
    std::string _playerProfilePictureName;

private:
    static engine::Static<std::unique_ptr<PlayerProfileData>> _instance;
};

/// One currency amount, saved under "CurrencyData".
class CurrencyData {
public:
    static constexpr std::string_view kKey = Constants::CurrencyDataString;

    CurrencyData();
    static CurrencyData& Instance();
    static void LoadData();
    static void SaveData();

    int GameDollars() const { return _gameDollars; }
    /// A negative amount is stored as 0.
    void SetGameDollars(int amount);

    int _gameDollars = 0;

private:
    static engine::Static<std::unique_ptr<CurrencyData>> _instance;
};

/// Four settings, saved under "GameConfiguration".
class GameConfiguration {
public:
    static constexpr std::string_view kKey = Constants::GameConfigurationDataString;

    GameConfiguration();
    static GameConfiguration& Instance();
    static void LoadData();
    static void SaveData();
    static bool IsDataSaved();

    float MouseSensitivity() const { return _mouseSensitivity; }
    void SetMouseSensitivity(float value);
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float value);
    bool SfxOn() const { return _sfxOn; }
    void SetSfxOn(bool on);
    bool SelfDamage() const { return _selfDamage; }
    void SetSelfDamage(bool on);

    float _mouseSensitivity = 1;
    float _musicVolume = 100;  ///< 0..100
    bool _sfxOn = true;
    bool _selfDamage = true;

private:
    static engine::Static<std::unique_ptr<GameConfiguration>> _instance;
};

/// Keeps a JSON value as text under a key (default settings).
class SaveUtility {
public:
    static void SaveData(const engine::Json& value, std::string_view key);
    /// None when the key is missing or its text is not JSON.
    static std::optional<engine::Json> LoadData(std::string_view key);
};

/// Registers the three records with a store's type registry.
void RegisterRecordTypes(engine::TypeRegistry& types);

}  // namespace foundation::gameplay
