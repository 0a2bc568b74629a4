#pragma once
// ClanPanel: the clan window; its first child is the panel the top bar's clan button scales in.

#include "engine/scene/object.h"

namespace clans {

class ClanPanel : public engine::Behaviour {
public:
    // TODO: issue 13 builds the clan window, its tabs and screens.
};

}  // namespace clans
