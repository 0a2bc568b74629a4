#pragma once
// Singleton: a component base whose static Instance finds the scene's one T or, when there is
// none, makes one on an object of its own that lives until the application ends.
//
//   class EnemyManager : public foundation::Singleton<EnemyManager> { ... };
//   EnemyManager* manager = EnemyManager::Instance();
//
// Once any T has been destroyed (its scene unloaded, say), Instance gives null for the rest of
// the run: the application is taken to be quitting, and a manager made then would outlive it.

#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/foundation/type_name.h"

namespace foundation {

template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (applicationIsQuitting.Get()) return nullptr;
        engine::Ref<T>& instance = _instance;
        if (!instance) {
            std::vector<T*> found = engine::FindObjectsOfType<T>();
            if (!found.empty()) {
                instance = found.front();
                if (found.size() > 1) return instance.Get();
            }
        }
        if (!instance) {
            engine::SceneObject& object = engine::SceneObject::Create("(singleton) " + std::string(TypeName<T>()));
            instance = &object.AddComponent<T>();
            engine::DontDestroyOnLoad(object);
        }
        return instance.Get();
    }

    void OnDestroy() override { applicationIsQuitting = true; }

private:
    static inline engine::Static<engine::Ref<T>> _instance;
    static inline engine::Static<bool> applicationIsQuitting;
};

}  // namespace foundation
