/*
 * Texts are parsed from JSON into one map of terms per language, and Get looks a term up in the
 * selected language, then in the fallback, before Format fills its placeholders. Format asks
 * Lookup for each name, which tries the parameters of the call and then the registered providers.
 * Providers and language-change handlers sit in two lists of numbered slots, both run through a
 * snapshot so that a callback may change the lists.
 */
#include "engine/text/localization.h"

#include <algorithm>
#include <stdexcept>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr std::string_view Open = "{[";
constexpr std::string_view Close = "]}";

/// Calls each callback of a list as it stood when the call began, skipping any that an earlier
/// one removed; a removed callback stays alive until it returns.
template <typename Slots, typename Call>
void ForEachSnapshot(const Slots& slots, Call&& call) {
    Slots snapshot = slots;
    for (auto& slot : snapshot) {
        // Searches the live list, not the copy, because the copy still holds slots that were
        // removed since the walk began.
        bool live = std::any_of(slots.begin(), slots.end(), [&](auto& s) { return s.id == slot.id; });
        // A true result ends the walk: Lookup stops at the first provider that answers, while
        // RetranslateAll returns false to reach the rest.
        if (live && call(*slot.fn)) return;
    }
}

template <typename Slots>
void RemoveById(Slots& slots, int id) {
    // An id that is not in the list removes nothing.
    std::erase_if(slots, [id](auto& s) { return s.id == id; });
}

}  // namespace

void Localization::AddLanguage(std::string code, const std::string& jsonText) {
    if (code.empty()) throw std::runtime_error("language with an empty code");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(fmt::format("language '{}': not valid JSON: {}", code, e.what()));
    }
    if (!doc.is_object())
        throw std::runtime_error(fmt::format("language '{}': expected an object of term to text", code));
    // Filled apart from languages_, so a bad term halfway through throws before any stored text
    // has changed.
    Texts texts;
    for (auto& [term, text] : doc.items()) {
        if (!text.is_string())
            throw std::runtime_error(
                fmt::format("language '{}': term '{}' is {}, not text", code, term, text.type_name()));
        texts[term] = text.get<std::string>();
    }

    auto it = std::find_if(languages_.begin(), languages_.end(), [&](auto& l) { return l.code == code; });
    if (it == languages_.end()) {
        languages_.push_back({std::move(code), std::move(texts)});
        return;
    }
    // Terms missing from the new texts keep their old text: a=1, b=2 merged with b=3 gives a=1,
    // b=3. No handlers run, even for the current language.
    for (auto& [term, text] : texts) it->texts.insert_or_assign(term, std::move(text));
}

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> codes;
    for (auto& l : languages_) codes.push_back(l.code);
    return codes;
}

bool Localization::SetLanguage(std::string_view code) {
    // This holds for the fallback language too: it is refused until its texts have been added.
    if (std::none_of(languages_.begin(), languages_.end(), [&](auto& l) { return l.code == code; })) return false;
    if (code == language_) return true;
    // Set before the handlers run, so a Get inside a handler already reads the new language.
    language_ = code;
    RetranslateAll();
    return true;
}

void Localization::RetranslateAll() {
    ForEachSnapshot(languageChanged_, [](auto& handler) {
        handler();
        return false;
    });
}

// Null means either an unknown language or a term it lacks. The pointer leads into the stored map,
// not to a copy.
const std::string* Localization::Find(std::string_view code, std::string_view term) const {
    for (auto& l : languages_) {
        if (l.code != code) continue;
        auto it = l.texts.find(term);
        return it == l.texts.end() ? nullptr : &it->second;
    }
    return nullptr;
}

std::string Localization::Get(std::string_view term, const Parameters& params) const {
    const std::string* text = Find(language_, term);
    // Only a missing term falls back; an empty text counts as found and is shown empty.
    if (!text) text = Find(FallbackLanguage, term);
    // A term that stands in for its own text is formatted too, so placeholders in it are filled.
    return Format(text ? std::string_view(*text) : term, params);
}

bool Localization::Has(std::string_view term) const {
    return Find(language_, term) != nullptr || Find(FallbackLanguage, term) != nullptr;
}

std::optional<std::string> Localization::Lookup(std::string_view name, const Parameters& params) const {
    // With duplicate names in the parameters, the first one wins.
    for (auto& [key, value] : params)
        if (key == name) return value;
    std::optional<std::string> answer;
    ForEachSnapshot(providers_, [&](auto& provider) {
        answer = provider(name);
        return answer.has_value();
    });
    return answer;
}

std::string Localization::Format(std::string_view text, const Parameters& params) const {
    std::string out;
    size_t at = 0;
    for (;;) {
        size_t close = text.find(Close, at);
        // The placeholder is the last opening before the first close: "{[A {[B]}" names B.
        size_t open = close == std::string_view::npos ? close : text.rfind(Open, close);
        // Here the close has no opening of its own, so it is copied as text. In "{[A]} x]}" the
        // second close is at 7, but the last opening is at 0, before `at` = 5.
        if (open == std::string_view::npos || open < at) {
            if (close == std::string_view::npos) break;
            out.append(text.substr(at, close + Close.size() - at));
            at = close + Close.size();
            continue;
        }
        out.append(text.substr(at, open - at));
        std::string_view name = text.substr(open + Open.size(), close - open - Open.size());
        // An empty name, "{[]}", is never looked up and stays as written.
        std::optional<std::string> value = name.empty() ? std::nullopt : Lookup(name, params);
        out.append(value ? std::string_view(*value) : text.substr(open, close + Close.size() - open));
        // Scanning goes on after the placeholder in the source text, so a placeholder inside a
        // filled-in value is not expanded.
        at = close + Close.size();
    }
    out.append(text.substr(at));
    return out;
}

int Localization::AddParameterProvider(ParameterProvider provider) {
    providers_.push_back({nextId_, std::make_shared<ParameterProvider>(std::move(provider))});
    // Handlers draw on the same counter, so the two lists do not share ids.
    return nextId_++;
}

void Localization::RemoveParameterProvider(int id) { RemoveById(providers_, id); }

int Localization::OnLanguageChanged(std::function<void()> handler) {
    languageChanged_.push_back({nextId_, std::make_shared<std::function<void()>>(std::move(handler))});
    return nextId_++;
}

void Localization::RemoveLanguageChanged(int id) { RemoveById(languageChanged_, id); }

}  // namespace engine
