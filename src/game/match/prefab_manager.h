#pragma once
// The player object templates of the match scenes.

namespace match {

class PrefabManager {
public:
    // TODO: issue 5 decides where the player template is loaded; the start-up check calls this
    // before the social-network login resumes, and it loads nothing.
    static void LoadPlayerPrefab() {}
};

}  // namespace match
