/*
 * Answers what a twin asks before it acts: whether this device runs a LAN client and whether a
 * relay arrival's sender may make the call. View and room are looked up on each call, and a
 * missing one answers false.
 */
#include "game/net/twin.h"

#include "engine/core/log.h"

namespace net {

bool ClientOnly(std::string_view signature) {
    if (engine::lan::LanClient::Of(engine::Device::Current()).active()) return true;
    engine::Log::Warning("[Client] function '{}' called on server", signature);
    return false;
}

engine::relay::RelayView* RelayTwin::View() const { return Object().GetComponent<engine::relay::RelayView>(); }

bool RelayTwin::ViewIsMine() const {
    const engine::relay::RelayView* view = View();
    return view && view->IsMine();
}

bool RelayTwin::FromOwner(const engine::relay::MessageInfo& info) const {
    const engine::relay::RelayView* view = View();
    // Sender 0 is refused before the comparison, so it cannot match a view whose owner number is
    // also 0.
    return view && info.senderActor != 0 && info.senderActor == view->ownerActorNr();
}

bool RelayTwin::FromMaster(const engine::relay::MessageInfo& info) const {
    const engine::relay::Room* room = engine::relay::RelayClient::Of(engine::Device::Current()).CurrentRoom();
    if (!room || info.senderActor == 0) return false;
    if (info.senderActor == room->masterClientId) return true;
    // The master just replaced may still have calls on the way that it sent before it knew.
    const double sinceSwitch = engine::Device::Current().Time().UnscaledTime() - room->masterSwitchedAt;
    // The bound is inclusive: after a switch at 100 s the replaced master still passes at 102 s,
    // but not at 102.1.
    return info.senderActor == room->previousMasterClientId && sinceSwitch <= kMasterSwitchGraceSeconds;
}

}  // namespace net
