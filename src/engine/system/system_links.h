#pragma once
// Links that leave the game: a web page in the user's browser, a mail in the user's mail
// program. The desktop's own opener does the work; the game hands it one checked address as
// one argument, never through a shell. Headless devices (tests, the driver, the server) open
// nothing and only remember what they were asked to open.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/device.h"

namespace engine {

class SystemLinks : public Service {
public:
    /// What a link may be, by use: a web page only ("http", "https"), or a page or a mail
    /// ("mailto").
    enum class Kinds { Web, WebAndMail };

    explicit SystemLinks(Device& device) : device_(device) {}

    /// The device's links, made on first use.
    static SystemLinks& Of(Device& device);

    /// True when `url` is a well-formed link of the kinds allowed (schemes compared without case):
    /// "scheme://host..." for pages, "mailto:address" for mail, with no blanks or control
    /// characters anywhere.
    static bool IsAllowed(std::string_view url, Kinds kinds);

    /// Opens `url` when it is allowed, and says whether it was handed on. A refused link is
    /// logged once as a warning and opens nothing.
    bool Open(std::string_view url, Kinds kinds = Kinds::WebAndMail);

    /// Every link handed on, oldest first.
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    bool Launch(const std::string& url);

    Device& device_;
    std::vector<std::string> opened_;
};

}  // namespace engine
