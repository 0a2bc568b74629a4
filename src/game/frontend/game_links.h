#pragma once
// The addresses the menu's link buttons open (store page, support mail, website, forum, social
// pages). Each is a setting: the player's preference "Link.<name>" when set, else the designer file
// assets/links.json. A link with no address is not shown and opens nothing.

#include <string>
#include <string_view>

#include "engine/system/system_links.h"

namespace frontend {

class GameLinks {
public:
    GameLinks() = delete;

    static constexpr const char* kFile = "links.json";
    static constexpr const char* kPrefsPrefix = "Link.";

    // The names of the links.
    static constexpr const char* Store = "store";
    static constexpr const char* SupportMail = "supportMail";
    static constexpr const char* Support = "support";
    static constexpr const char* Website = "website";
    static constexpr const char* Forum = "forum";
    static constexpr const char* Facebook = "facebook";
    static constexpr const char* Instagram = "instagram";
    static constexpr const char* VideoChannel = "videoChannel";
    static constexpr const char* Maker = "maker";
    static constexpr const char* ShareLink = "shareLink";
    /// The news slides' pages, slide 1 to 4, for a slide whose remote page names no address.
    static constexpr const char* NewsPages[] = {"newsPage1", "newsPage2", "newsPage3", "newsPage4"};

    /// The address of a link, or the empty string when none is set.
    static std::string Address(std::string_view name);
    static bool Has(std::string_view name) { return !Address(name).empty(); }
    /// Opens the link through the system's opener when it has an address of the allowed kinds.
    static bool Open(std::string_view name, engine::SystemLinks::Kinds kinds = engine::SystemLinks::Kinds::Web);
};

}  // namespace frontend
