#include "content/match/relay_match.h"

#include "engine/net/relay.h"
#include "engine/scene/object.h"
#include "game/hud/photon_chat_peer.h"
#include "game/match/photon_player_instantiation.h"

namespace content::matchscene {

void BuildRelayMatchObjects() {
    // Both are made inactive and woken whole, so each view has its id before anything starts.
    engine::SceneObject& spawner = engine::SceneObject::Create("PhotonPlayerInstantiation");
    spawner.SetActive(false);
    spawner.AddComponent<engine::relay::RelayView>().viewId = kSpawnerViewId;
    spawner.AddComponent<match::PhotonPlayerInstantiation>();
    spawner.SetActive(true);

    engine::SceneObject& chat = engine::SceneObject::Create("PhotonChatPeer");
    chat.SetActive(false);
    chat.AddComponent<engine::relay::RelayView>().viewId = kChatPeerViewId;
    chat.AddComponent<hud::PhotonChatPeer>();
    chat.SetActive(true);
}

}  // namespace content::matchscene
