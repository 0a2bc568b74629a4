#pragma once
// The transport twins of an avatar's shot relay: BasicLauncherShooterPhoton in a relay room,
// BasicLauncherShooterLokar on the LAN. The owning copy sends its hits (target and hit part, or
// pellets per target) and its projectiles' launch pose; remote copies apply them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/net/relay.h"
#include "game/net/twin.h"
#include "game/weapons/basic_launcher_shooter.h"

namespace weapons {

/// The shot relay twin, beside the avatar's view.
class BasicLauncherShooterPhoton : public net::RelayTwin, public IBasicLauncherShooterParticipant {
public:
    BasicLauncherShooterPhoton();

    std::string onReceiveBulletHitMethodName;  ///< "OnReceiveBulletHit"
    std::string onSyncBulletMethodName;        ///< "OnSyncBulletDirectionAndPositionListener"
    std::string fireSendMethodName;            ///< "OnSendFireInfoListener"

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    bool IsLocalPlayer() const override { return _isLocalPlayer; }
    /// This device is the room's master client.
    bool IsServer() const override;

    /// Reads the view's ownership into the local flag.
    void Start() override;

    void SendBulletDirectionAndPosition(engine::Vector3 position, engine::Quaternion rotation) override;
    void OnSyncBulletDirectionAndPositionListener(engine::Vector3 position, engine::Quaternion rotation) override;
    void SendFireInfo(int targetId, std::uint8_t accessoryNo) override;
    void OnSendFireInfoListener(int targetId, std::uint8_t accessoryNo) override;
    void SendBulletHit(int targetId, std::uint8_t hitCount) override;
    void OnReceiveBulletHit(int targetId, std::uint8_t hitCount) override;

    // --- arrivals: act on a remote copy, and only when the view's owner sent them ----------------
    void OnSyncBulletDirectionAndPositionListener(const engine::relay::MessageInfo& info, engine::Vector3 position,
                                                  engine::Quaternion rotation);
    void OnSendFireInfoListener(const engine::relay::MessageInfo& info, int targetId, std::uint8_t accessoryNo);
    void OnReceiveBulletHit(const engine::relay::MessageInfo& info, int targetId, std::uint8_t hitCount);

    static bool RegisterRelayMethods();

private:
    bool _isAI = false;
    bool _isLocalPlayer = false;
};

/// The shot LAN twin: commands to the server, which raises the matching events on every client.
class BasicLauncherShooterLokar : public net::LanTwin<BasicLauncherShooterLokar>,
                                  public IBasicLauncherShooterParticipant {
public:
    static constexpr std::string_view kClassName = "BasicLauncherShooterLokar";
    static constexpr std::uint8_t kChannel = 0;

    using BulletDirectionAndPositionSendEvent = void(engine::Vector3, engine::Quaternion);
    using FireInfoSendEvent = void(int, std::uint8_t);
    engine::Event<BulletDirectionAndPositionSendEvent> EventBulletDirectionAndPositionSend;
    engine::Event<FireInfoSendEvent> EventFireInfoSend;
    engine::Event<FireInfoSendEvent> EventBulletHitSend;

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    /// This copy is the LAN layer's local player or has authority.
    bool IsLocalPlayer() const override;
    /// This copy runs on the LAN server.
    bool IsServer() const override;

    /// Subscribes the three receive operations to the three events.
    void Start() override;
    /// Removes the three subscriptions (also when the object is destroyed).
    void OnDisable() override;
    bool OnSerialize(engine::net::Writer& writer, bool initialState) override;
    void OnDeserialize(engine::net::Reader& reader, bool initialState) override;

    void SendBulletDirectionAndPosition(engine::Vector3 position, engine::Quaternion rotation) override;
    void OnSyncBulletDirectionAndPositionListener(engine::Vector3 position, engine::Quaternion rotation) override;
    void SendFireInfo(int targetId, std::uint8_t accessoryNo) override;
    void OnSendFireInfoListener(int targetId, std::uint8_t accessoryNo) override;
    void SendBulletHit(int targetId, std::uint8_t hitCount) override;
    void OnReceiveBulletHit(int targetId, std::uint8_t hitCount) override;

    void CmdSendFireInfo(int targetId, std::uint8_t accessoryNo);
    void CmdSendBulletDirectionAndPosition(engine::Vector3 position, engine::Quaternion rotation);
    void CmdSendBulletHit(int targetId, std::uint8_t hitCount);

    static inline const net::Command<&BasicLauncherShooterLokar::CmdSendFireInfo> cmdSendFireInfo{"CmdSendFireInfo"};
    static inline const net::Command<&BasicLauncherShooterLokar::CmdSendBulletDirectionAndPosition>
        cmdSendBulletDirectionAndPosition{"CmdSendBulletDirectionAndPosition"};
    static inline const net::Command<&BasicLauncherShooterLokar::CmdSendBulletHit> cmdSendBulletHit{"CmdSendBulletHit"};

private:
    void RaiseEventBulletDirectionAndPositionSend(engine::Vector3 position, engine::Quaternion rotation);
    void RaiseEventFireInfoSend(int targetId, std::uint8_t accessoryNo);
    void RaiseEventBulletHitSend(int targetId, std::uint8_t hitCount);

public:
    static inline const net::SyncEvent<&BasicLauncherShooterLokar::RaiseEventBulletDirectionAndPositionSend>
        eventBulletDirectionAndPositionSend{"EventBulletDirectionAndPositionSend"};
    static inline const net::SyncEvent<&BasicLauncherShooterLokar::RaiseEventFireInfoSend> eventFireInfoSend{
        "EventFireInfoSend"};
    static inline const net::SyncEvent<&BasicLauncherShooterLokar::RaiseEventBulletHitSend> eventBulletHitSend{
        "EventBulletHitSend"};

private:
    bool _isAI = false;
};

}  // namespace weapons
