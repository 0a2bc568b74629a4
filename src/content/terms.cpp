/*
 * Reads the JSON term files into the device's translations and ties labels to terms. InstallTerms
 * parses each file TermFiles lists, then hands over its texts language by language. Localize
 * attaches a component that holds the term.
 */
#include "content/terms.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/device.h"
#include "engine/core/json.h"
#include "engine/text/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"

namespace content {

std::vector<std::filesystem::path> TermFiles(const engine::Device& device) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = device.AssetFolder() / kTermsFolder;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the load order repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

void InstallTerms(engine::Device& device) {
    std::vector<engine::DataNode> documents;
    for (const std::filesystem::path& file : TermFiles(device)) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        documents.push_back(
            engine::DataNode::FromText(text.str(), std::string(kTermsFolder) + "/" + file.filename().string()));
    }
    // Language outside, file inside: "en" from every file goes in before any "es".
    for (std::string_view code : kLanguages) {
        for (const engine::DataNode& document : documents) {
            const engine::DataNode texts = document[code];
            try {
                device.Texts().AddLanguage(std::string(code), texts.Value().Dump());
            } catch (const std::runtime_error& e) {
                texts.Fail(e.what());
            }
        }
    }
}

engine::Text& Localize(engine::Text& label, std::string_view term) {
    label.Object().AddComponent<engine::LocalizedText>().SetTerm(std::string(term));
    // Returned so callers can chain, as in setting raycastTarget.
    return label;
}

}  // namespace content
