#pragma once
// The match minimap, the minimap icon of an avatar and the avatar's minimap items.

#include <memory>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"

namespace hud {

class MiniMap : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> m_Target;  ///< the transform followed
    bool targetPlayerAvailable = false;
    std::shared_ptr<engine::Texture> MapTexture;  ///< none until set
    /// Raised when the map view is switched.
    engine::Event<void(bool)> minimapSwitched;

    // TODO: issue 8 builds the minimap.
    void SetMinimap() {}
};

class MiniMapItem : public engine::Behaviour {
public:
    // TODO: issue 8 builds the icons; until then there is none to change.
    /// The death icon of a remote player.
    void OnPlayerDied() {}
    /// Back to the enemy icon.
    void OnPlayerRespawn() {}
    void HideItem() {}
    void ShowItem() {}
    /// Hides the icon a few frames later.
    void HideItemAsync() {}
    void SetIconColor(const engine::Color& color) {}
};

class MinimapsItemsController : public engine::Behaviour {
public:
    void OnPlayerDied() {}
    void OnPlayerRespawn() {}
    // TODO: issue 8 builds the periodic display of the avatar's minimap items.
};

}  // namespace hud
