#include "game/net/transform_sync.h"

#include "game/foundation/interface_helper.h"

namespace net {

namespace {
[[maybe_unused]] const bool kRegistered =
    foundation::InterfaceHelper::Register<TransformSync, ITransformSyncParticipant>(foundation::kLogicOrder);
}

void TransformSync::Awake() { TransformSyncMediator::CreateInstance(*this, rotationCompressed); }

bool TransformSync::IsLocalPlayer() const { return Mediator() && Mediator()->IsLocalPlayer(); }

bool TransformSync::IsServer() const { return !Mediator() || Mediator()->IsServer(); }

}  // namespace net
