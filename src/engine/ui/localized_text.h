#pragma once
// A label that shows a term of the device's translations: it writes the term's text into the Text
// on its object whenever it is enabled and, while enabled, each time the translations ask for the
// shown texts again (a change of language, or new values from a parameter provider).

#include <string>

#include "engine/scene/object.h"
#include "engine/text/localization.h"

namespace engine {

class LocalizedText : public Behaviour {
public:
    std::string term;
    /// Filled into the term's placeholders before the providers are asked.
    Localization::Parameters parameters;

    void OnEnable() override;
    void OnDisable() override;
    /// Shows the term's current text now.
    void Apply();
    /// Changes the term and shows it.
    void SetTerm(std::string newTerm);

private:
    int subscription_ = 0;  ///< the translations' id of the change handler; 0 while not listening
};

}  // namespace engine
