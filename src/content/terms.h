#pragma once
// The interface's texts in every language the game ships. Each family of screens keeps its
// terms in a file of its own under assets/terms/, one JSON object per file: a language code,
// then term to text, with the same terms in every language.
//
//   { "en": { "CLOSE": "Close" }, "es": { "CLOSE": "Cerrar" }, "ru": { "CLOSE": "Закрыть" } }

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {
class Device;
class Text;
}  // namespace engine

namespace content {

inline constexpr std::string_view kTermsFolder = "terms";
/// The languages the game ships, English first: it fills in for anything missing.
inline constexpr std::array<std::string_view, 3> kLanguages = {"en", "es", "ru"};

/// The term files, in name order.
std::vector<std::filesystem::path> TermFiles(const engine::Device& device);

/// Adds every term file to the device's translations; English is added first. Throws
/// engine::DataError naming the file and the language at fault.
void InstallTerms(engine::Device& device);

/// Shows `term` on `label` in the current language, now and again at each change of language.
engine::Text& Localize(engine::Text& label, std::string_view term);

}  // namespace content
