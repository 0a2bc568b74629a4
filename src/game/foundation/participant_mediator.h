#pragma once
// The shared rules of the mediators that join a networked component's logic to its transport twin.
//
// Each networked family has a participant interface, a logic component and up to two twins on the
// same object: the relay twin (...Photon) and the LAN twin (...Lokar). The logic creates the
// mediator when it is created; outgoing calls go logic, mediator, twin, wire and incoming ones wire,
// twin, mediator, logic. Without a twin (offline play) a send is dropped or looped straight back to
// the logic, as each family's own table says.
//
//   class PlayerHealthMediator : public foundation::ParticipantMediator<PlayerHealthMediator, PlayerHealth,
//                                                                       IPlayerHealthParticipant> {
//   public:
//       using ParticipantMediator::ParticipantMediator;
//       void SendHealth(float health) { Send(&IPlayerHealthParticipant::SendHealth, health); }
//       void SendLastShooter(int id) {
//           SendOrLoopBack(&IPlayerHealthParticipant::SendLastShooter, &PlayerHealth::SetLastShooter, id);
//       }
//       void ReceiveHealth(float health) { Deliver(&PlayerHealth::OnHealthReceived, health); }
//   };
//   // in PlayerHealth, when created:  PlayerHealthMediator::CreateInstance(*this);
//
// The participants own the mediator together (each holds it in its Mediator property); the
// mediator holds them weakly: a destroyed twin counts as none, and a destroyed logic receives
// nothing.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/foundation/interface_helper.h"
#include "game/foundation/type_name.h"

namespace foundation {

/// The read-write Mediator property of a participant interface.
template <class TMediator>
class MediatorProperty {
public:
    const std::shared_ptr<TMediator>& Mediator() const { return mediator_; }
    void SetMediator(std::shared_ptr<TMediator> mediator) { mediator_ = std::move(mediator); }

private:
    std::shared_ptr<TMediator> mediator_;
};

/// TMediator is the family's mediator (derived from this), TLogic its logic component and
/// TParticipant the family's participant interface, which has SetMediator (see MediatorProperty).
template <class TMediator, class TLogic, class TParticipant>
class ParticipantMediator {
public:
    virtual ~ParticipantMediator() = default;
    ParticipantMediator(const ParticipantMediator&) = delete;
    ParticipantMediator& operator=(const ParticipantMediator&) = delete;

    /// Makes the family's mediator for `logic` and hands it to every participant on the logic's
    /// object: the logic itself and the twin. `extra` goes to the family's constructor after the
    /// logic. `logic` must be a TLogic; anything else is a programming error and throws.
    template <class... A>
    static void CreateInstance(TParticipant& logic, A&&... extra) {
        std::shared_ptr<TMediator> mediator(new TMediator(logic, std::forward<A>(extra)...));
        mediator->Join(mediator);
    }

    /// Offline every copy that is not a bot is the local player; with a twin, the twin decides.
    bool IsLocalPlayer() const {
        TLogic* logic = Logic();
        if (!logic || logic->IsAI()) return false;
        TParticipant* twin = Twin();
        return !twin || twin->IsLocalPlayer();
    }
    /// Offline the device is the authority.
    bool IsServer() const {
        TParticipant* twin = Twin();
        return twin ? twin->IsServer() : true;
    }

    /// Use CreateInstance: a mediator made directly reaches no participant.
    explicit ParticipantMediator(TParticipant& logic) {
        auto* asLogic = dynamic_cast<TLogic*>(&logic);
        if (!asLogic)
            throw std::logic_error(std::string(TypeName<TMediator>()) + " needs a " + std::string(TypeName<TLogic>()));
        logic_ = asLogic;
    }

protected:
    /// The logic component, or null once it is gone.
    TLogic* Logic() const { return logic_.Get(); }
    /// The transport twin, or null offline or once it is gone.
    TParticipant* Twin() const { return twin_.Get(); }

    /// Called for every participant found beside the logic, before the last one becomes the twin.
    virtual void OnTwinFound(TParticipant& twin) {}

    /// Forwards a send to the twin; dropped without one.
    template <class M, class... A>
    void Send(M send, A&&... args) const {
        if (TParticipant* twin = Twin()) std::invoke(send, *twin, std::forward<A>(args)...);
    }
    /// Forwards a send to the twin; without one the logic receives it at once, inside this call,
    /// as if it had come from the wire.
    template <class M, class R, class... A>
    void SendOrLoopBack(M send, R receive, A&&... args) const {
        if (TParticipant* twin = Twin()) {
            std::invoke(send, *twin, std::forward<A>(args)...);
        } else if (TLogic* logic = Logic()) {
            std::invoke(receive, *logic, std::forward<A>(args)...);
        }
    }
    /// Hands an arrived message to the logic; nothing when it is gone.
    template <class M, class... A>
    void Deliver(M receive, A&&... args) const {
        if (TLogic* logic = Logic()) std::invoke(receive, *logic, std::forward<A>(args)...);
    }

private:
    void Join(const std::shared_ptr<TMediator>& self) {
        TLogic* logic = Logic();
        for (TParticipant* p : InterfaceHelper::GetInterfaceComponents<TParticipant>(*logic, false)) {
            p->SetMediator(self);
            if (p == static_cast<TParticipant*>(logic)) continue;
            OnTwinFound(*p);
            twin_ = p;
        }
    }

    engine::Ref<TLogic> logic_;
    engine::Ref<TParticipant> twin_;
};

}  // namespace foundation
