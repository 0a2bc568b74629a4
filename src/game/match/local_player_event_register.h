#pragma once
// LocalPlayerEventRegister: the wiring of the player copies this device drives, its own human
// player and each of its bots. It connects the player's own parts (weapon slots, weapon input,
// movement, animation, cameras), the player with the match's managers (game mode, match
// controller, camera manager, detector) and, for the human player only, with the HUD and the menu
// screens. A bot gets only the internal links, its minimap icons and the match-controller links.
// Managers that are not there yet are waited for once a frame (camera manager, menu shell, match
// controller); the waits end with the register's object. Unregistration removes exactly what
// registration made, directly and guarded by the same managers.
//
// On the local human player's death its handlers run in this order: weapon slots, weapon input,
// game mode, HUD; the common handlers of EventRegister follow.

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/match/event_register.h"

namespace weapons {
class WeaponsInputTrigger;
class weaponselector;
}  // namespace weapons

namespace match {

class LocalPlayerEventRegister : public IEventRegister {
public:
    engine::Ref<weapons::WeaponsInputTrigger> inputTrigger;  ///< stored at registration
    engine::Ref<weapons::weaponselector> weaponselector;     ///< stored at registration

    void RegisterEvent(EventRegister& eventRegister) override;
    void UnRegisterEvent(EventRegister& eventRegister) override;

    void RegisterPlayerScripts(bool on, EventRegister& eventRegister);
    void RegisterManagerEvents(bool on, EventRegister& eventRegister);
    void RegisterUiEvents(bool on, EventRegister& eventRegister);

    static engine::Sequence RegisterCameraManagerEvents(engine::Ref<EventRegister> eventRegister,
                                                        engine::Ref<weapons::weaponselector> slots);
    static engine::Sequence RegisterMainmenuManagerEvents(engine::Ref<EventRegister> eventRegister);
    static engine::Sequence RegisterGameManagerEvents(engine::Ref<EventRegister> eventRegister);

private:
    static void CameraManagerSubscriptions(bool on, EventRegister& eventRegister, weapons::weaponselector* slots);
    static void MainmenuManagerSubscriptions(bool on, EventRegister& eventRegister);
    static void GameManagerSubscriptions(bool on, EventRegister& eventRegister);
};

}  // namespace match
