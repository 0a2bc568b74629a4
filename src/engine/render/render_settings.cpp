/*
 * Each light joins the registry of the device current when it is made and leaves it when freed;
 * the sun is the first active light in that registry's list.
 */
#include "engine/render/render_settings.h"

#include "engine/core/device.h"
#include "engine/render/render_service.h"

namespace engine {

namespace {
Static<RenderSettings> gSettings;
}

RenderSettings& RenderSettings::Current() { return gSettings.Get(); }

Light::Light() { registry_ = RenderRegistry::Join(*this); }

// The copy joins on its own account. A copied registry pointer alone would leave the new light out
// of the list that Sun() walks.
Light::Light(const Light& o)
    : Component(o), type(o.type), color(o.color), intensity(o.intensity), enabled_(o.enabled_) {
    registry_ = RenderRegistry::Join(*this);
}

Light::~Light() { RenderRegistry::Leave(registry_, *this); }

bool Light::IsActive() const {
    SceneObject* o = ObjectOrNull();
    return enabled_ && o && !o->IsTemplate() && o->ActiveInHierarchy() && !o->IsDestroying();
}

Vector3 Light::Direction() const { return GetTransform().Forward().Normalized(); }

Light* Light::Sun() {
    Device* d = Device::CurrentOrNull();
    if (!d) return nullptr;
    for (Light* l : RenderService::Of(*d).Registry()->lights) {
        if (l->IsActive()) return l;
    }
    return nullptr;
}

}  // namespace engine
