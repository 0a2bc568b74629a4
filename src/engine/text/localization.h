#pragma once
// Texts of the interface by term, in every language the game ships.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Looks up the text of a term in the current language, falling back to English and then to the
/// term itself, so a missing translation shows something readable rather than nothing.
///
/// A text may hold placeholders written `{[NAME]}`. They are filled from the parameters of the call,
/// then from the registered providers in the order they were added (the first answer wins), so a
/// screen can supply values such as the current weapon's name without each caller passing them. A
/// placeholder nobody can fill stays as written, which makes it easy to spot on screen.
///
/// Handlers of the language-change notice run after the language has changed, inside SetLanguage
/// (and inside RetranslateAll, which asks the shown texts to look their terms up again);
/// a handler or provider may add or remove handlers and providers, itself included, while it runs.
/// Ones added during a notice are first called at the next one.
class Localization {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    /// Answers the value of a placeholder by name, or nullopt when it does not know it.
    using ParameterProvider = std::function<std::optional<std::string>(std::string_view name)>;

    /// The language that fills in for missing texts, and the one selected at first.
    static constexpr std::string_view FallbackLanguage = "en";

    /// Adds the texts of a language from a JSON object of term to text. Adding a language again
    /// merges the new texts over the old ones. Throws std::runtime_error naming the language and
    /// the field at fault; nothing is added then.
    void AddLanguage(std::string code, const std::string& jsonText);
    /// The codes of the added languages, in the order they were first added.
    std::vector<std::string> Languages() const;
    /// Selects a language that has been added; false and no change for any other code.
    bool SetLanguage(std::string_view code);
    const std::string& Language() const { return language_; }

    /// The text of the term with its placeholders filled from the providers.
    std::string Get(std::string_view term) const { return Get(term, {}); }
    std::string Get(std::string_view term, const Parameters& params) const;
    /// Whether the current language or English has a text for the term.
    bool Has(std::string_view term) const;
    /// Fills the placeholders of a text that is not a term, as Get does.
    std::string Format(std::string_view text, const Parameters& params) const;

    /// Returns an id for RemoveParameterProvider.
    int AddParameterProvider(ParameterProvider provider);
    void RemoveParameterProvider(int id);
    /// Returns an id for RemoveLanguageChanged.
    int OnLanguageChanged(std::function<void()> handler);
    void RemoveLanguageChanged(int id);

    /// Asks every text on screen to be translated again, as after a change of language: for when a
    /// provider's values changed or a provider came or went. Runs the language-change handlers.
    void RetranslateAll();

private:
    using Texts = std::map<std::string, std::string, std::less<>>;
    struct LanguageTexts {
        std::string code;
        Texts texts;
    };
    /// A registered callback; shared so that a snapshot keeps it alive while it removes itself.
    template <typename F>
    struct Slot {
        int id;
        std::shared_ptr<F> fn;
    };

    const std::string* Find(std::string_view code, std::string_view term) const;
    std::optional<std::string> Lookup(std::string_view name, const Parameters& params) const;

    std::vector<LanguageTexts> languages_;
    std::string language_{FallbackLanguage};
    std::vector<Slot<ParameterProvider>> providers_;
    std::vector<Slot<std::function<void()>>> languageChanged_;
    int nextId_ = 1;
};

}  // namespace engine
