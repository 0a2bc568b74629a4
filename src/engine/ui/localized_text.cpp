/*
 * Looks up the term and writes the result to the Text beside it, subscribing on enable and
 * unsubscribing on disable.
 */
#include "engine/ui/localized_text.h"

#include <utility>

#include "engine/core/device.h"
#include "engine/ui/text.h"

namespace engine {

void LocalizedText::OnEnable() {
    // A nonzero id means a handler is already registered, so a repeated enable adds no second one.
    if (!subscription_) {
        Ref<LocalizedText> self(this);
        subscription_ = Device::Current().Texts().OnLanguageChanged([self] {
            if (self) self->Apply();
        });
    }
    Apply();
}

void LocalizedText::OnDisable() {
    if (!subscription_) return;
    Device::Current().Texts().RemoveLanguageChanged(subscription_);
    subscription_ = 0;
}

void LocalizedText::Apply() {
    if (Text* label = GetComponent<Text>()) label->text = Device::Current().Texts().Get(term, parameters);
}

void LocalizedText::SetTerm(std::string newTerm) {
    term = std::move(newTerm);
    Apply();
}

}  // namespace engine
