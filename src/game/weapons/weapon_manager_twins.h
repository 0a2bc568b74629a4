#pragma once
// The transport twins of an avatar's weapon manager: WeaponManagerPhoton in a relay room,
// WeaponManagerLokar on the LAN. The owning copy sends its gun changes, fire, reload, grenade and
// remote-charge events, its ammunition at death and the guns it picks up; remote copies replay them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/net/relay.h"
#include "game/net/twin.h"
#include "game/weapons/weapon_manager.h"

namespace weapons {

/// The weapon relay twin, beside the avatar's view. The local test reads the view each time.
class WeaponManagerPhoton : public net::RelayTwin, public IWeaponManagerParticipant {
public:
    WeaponManagerPhoton();

    std::string grenadeThrowMethod;            ///< "OnThrowGrenade", both forms
    std::string remoterFireMethod;             ///< "OnRemoterFire"
    std::string pickupWeaponMethod;            ///< "ReceiveYouPickedUpWeaponOf"
    std::string weaponChangeMethod;            ///< "OnWeaponChangedListener"
    std::string weaponFireMethod;              ///< "OnWeaponFire"
    std::string weaponReloadMethod;            ///< "OnWeaponReload"
    std::string weaponAmmoCountReceiveMethod;  ///< "ReceiveWeaponAmmoCount"

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    /// The avatar's view belongs to this device.
    bool IsLocalPlayer() const override;
    /// This device is the room's master client.
    bool IsServer() const override;

    void SendYouPickedUpWeaponOf(int playerId, const std::string& pickupId) override;
    void ReceiveYouPickedUpWeaponOf(int playerId, const std::string& pickupId) override;
    void SendWeaponChangedEvent(std::uint8_t weaponId, std::uint8_t upgradeLevel) override;
    void SendWeaponFireEvent() override;
    void SendWeaponReloadEvent() override;
    void SendThrowGrenadeEvent() override;
    void SendThrowGrenadeEvent(engine::Vector3 origin, engine::Vector3 lookDirection) override;
    void SendRemoterFireEvent() override;
    void OnWeaponChangedListener(std::uint8_t weaponId, std::uint8_t upgradeLevel) override;
    void OnWeaponFire() override;
    void OnWeaponReload() override;
    void OnThrowGrenade() override;
    void OnThrowGrenade(engine::Vector3 origin, engine::Vector3 lookDirection) override;
    void OnRemoterFire() override;
    void SendWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) override;
    void ReceiveWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) override;

    // --- arrivals: act on a remote copy, and only when the view's owner sent them ----------------
    void ReceiveYouPickedUpWeaponOf(const engine::relay::MessageInfo& info, int playerId, const std::string& pickupId);
    void OnWeaponChangedListener(const engine::relay::MessageInfo& info, std::uint8_t weaponId,
                                 std::uint8_t upgradeLevel);
    void OnWeaponFire(const engine::relay::MessageInfo& info);
    void OnWeaponReload(const engine::relay::MessageInfo& info);
    void OnThrowGrenade(const engine::relay::MessageInfo& info);
    void OnThrowGrenade(const engine::relay::MessageInfo& info, engine::Vector3 origin, engine::Vector3 lookDirection);
    void OnRemoterFire(const engine::relay::MessageInfo& info);
    void ReceiveWeaponAmmoCount(const engine::relay::MessageInfo& info, std::uint8_t weaponId, int currentAmmo,
                                int totalAmmo);

    static bool RegisterRelayMethods();

private:
    /// This copy is the local player's or a bot's: it sends, and ignores what arrives.
    bool OwnsCopy() const;

    bool _isAI = false;
};

/// The weapon LAN twin: commands to the server, which raises the matching events on every client.
/// It subscribes its receive operations when it is created.
class WeaponManagerLokar : public net::LanTwin<WeaponManagerLokar>, public IWeaponManagerParticipant {
public:
    static constexpr std::string_view kClassName = "WeaponManagerLokar";
    static constexpr std::uint8_t kChannel = 4;

    using WeaponChanged = void(std::uint8_t, std::uint8_t);
    using WeaponControlEvent = void();
    using ThrowGrenade = void(engine::Vector3, engine::Vector3);
    using WeaponAmmoCountUpdate = void(std::uint8_t, int, int);
    using YouPickedUpWeaponof = void(int, const std::string&);
    engine::Event<WeaponChanged> EventWeaponChanged;
    engine::Event<WeaponControlEvent> EventWeaponFire;
    engine::Event<WeaponControlEvent> EventWeaponReload;
    engine::Event<WeaponControlEvent> EventThrowGrenade;
    engine::Event<ThrowGrenade> EventThrowGrenadeParam;
    engine::Event<WeaponControlEvent> EventRemoterFire;
    engine::Event<WeaponAmmoCountUpdate> EventUpdateAmmoCount;
    engine::Event<YouPickedUpWeaponof> EventYourWeaponPickedUp;

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    bool IsLocalPlayer() const override { return _isLocalPlayer; }
    /// This copy runs on the LAN server.
    bool IsServer() const override;

    /// Subscribes the eight receive operations to the eight events.
    void Awake() override;
    /// Removes the eight subscriptions.
    void OnDestroy() override;
    void OnStartLocalPlayer() override;
    void OnStartAuthority() override;
    bool OnSerialize(engine::net::Writer& writer, bool initialState) override;
    void OnDeserialize(engine::net::Reader& reader, bool initialState) override;

    void SendYouPickedUpWeaponOf(int playerId, const std::string& pickupId) override;
    void ReceiveYouPickedUpWeaponOf(int playerId, const std::string& pickupId) override;
    void SendWeaponChangedEvent(std::uint8_t weaponId, std::uint8_t upgradeLevel) override;
    void SendWeaponFireEvent() override;
    void SendWeaponReloadEvent() override;
    void SendThrowGrenadeEvent() override;
    void SendThrowGrenadeEvent(engine::Vector3 origin, engine::Vector3 lookDirection) override;
    void SendRemoterFireEvent() override;
    void OnWeaponChangedListener(std::uint8_t weaponId, std::uint8_t upgradeLevel) override;
    void OnWeaponFire() override;
    void OnWeaponReload() override;
    void OnThrowGrenade() override;
    void OnThrowGrenade(engine::Vector3 origin, engine::Vector3 lookDirection) override;
    void OnRemoterFire() override;
    void SendWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) override;
    void ReceiveWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) override;

    void CmdSendWeaponChanged(std::uint8_t weaponId, std::uint8_t upgradeLevel);
    void CmdSendWeaponFire();
    void CmdSendWeaponReload();
    void CmdThrowGreande();
    void CmdThrowGreandeParam(engine::Vector3 origin, engine::Vector3 lookDirection);
    void CmdRemoterFire();
    void CmdUpdateAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo);
    void CmdYouPickedUpWeaponOf(int playerId, const std::string& pickupId);

    static inline const net::Command<&WeaponManagerLokar::CmdSendWeaponChanged> cmdSendWeaponChanged{
        "CmdSendWeaponChanged"};
    static inline const net::Command<&WeaponManagerLokar::CmdSendWeaponFire> cmdSendWeaponFire{"CmdSendWeaponFire"};
    static inline const net::Command<&WeaponManagerLokar::CmdSendWeaponReload> cmdSendWeaponReload{
        "CmdSendWeaponReload"};
    static inline const net::Command<&WeaponManagerLokar::CmdThrowGreande> cmdThrowGreande{"CmdThrowGreande"};
    static inline const net::Command<&WeaponManagerLokar::CmdThrowGreandeParam> cmdThrowGreandeParam{
        "CmdThrowGreandeParam"};
    static inline const net::Command<&WeaponManagerLokar::CmdRemoterFire> cmdRemoterFire{"CmdRemoterFire"};
    static inline const net::Command<&WeaponManagerLokar::CmdUpdateAmmoCount> cmdUpdateAmmoCount{"CmdUpdateAmmoCount"};
    static inline const net::Command<&WeaponManagerLokar::CmdYouPickedUpWeaponOf> cmdYouPickedUpWeaponOf{
        "CmdYouPickedUpWeaponOf"};

private:
    /// This copy is the local player's or a bot's: it sends, and ignores what arrives.
    bool OwnsCopy() const;
    void RaiseEventWeaponChanged(std::uint8_t weaponId, std::uint8_t upgradeLevel);
    void RaiseEventWeaponFire();
    void RaiseEventWeaponReload();
    void RaiseEventThrowGrenade();
    void RaiseEventThrowGrenadeParam(engine::Vector3 origin, engine::Vector3 lookDirection);
    void RaiseEventRemoterFire();
    void RaiseEventUpdateAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo);
    void RaiseEventYourWeaponPickedUp(int playerId, const std::string& pickupId);

public:
    static inline const net::SyncEvent<&WeaponManagerLokar::RaiseEventWeaponChanged> eventWeaponChanged{
        "EventWeaponChanged"};
    static inline const net::SyncEvent<&WeaponManagerLokar::RaiseEventWeaponFire> eventWeaponFire{"EventWeaponFire"};
    static inline const net::SyncEvent<&WeaponManagerLokar::RaiseEventWeaponReload> eventWeaponReload{
        "EventWeaponReload"};
    static inline const net::SyncEvent<&WeaponManagerLokar::RaiseEventThrowGrenade> eventThrowGrenade{
        "EventThrowGrenade"};
    static inline const net::SyncEvent<&WeaponManagerLokar::RaiseEventThrowGrenadeParam> eventThrowGrenadeParam{
        "EventThrowGrenadeParam"};
    static inline const net::SyncEvent<&WeaponManagerLokar::RaiseEventRemoterFire> eventRemoterFire{"EventRemoterFire"};
    static inline const net::SyncEvent<&WeaponManagerLokar::RaiseEventUpdateAmmoCount> eventUpdateAmmoCount{
        "EventUpdateAmmoCount"};
    static inline const net::SyncEvent<&WeaponManagerLokar::RaiseEventYourWeaponPickedUp> eventYourWeaponPickedUp{
        "EventYourWeaponPickedUp"};

private:
    bool _isAI = false;
    bool _isLocalPlayer = false;
};

}  // namespace weapons
