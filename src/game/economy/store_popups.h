#pragma once
// The menu's store screens reached through the hub: the currency shortage popups, the in-app
// store and the weapon list of a friend invitation.

#include "engine/scene/object.h"

namespace economy {

class NotEnoughCashPopup : public engine::Behaviour {
public:
    // TODO: issue 11 builds the cash shortage popup.
};

class NotEnoughGoldPopup : public engine::Behaviour {
public:
    // TODO: issue 11 builds the gold shortage popup.
};

class NotEnoughDiamondPopup : public engine::Behaviour {
public:
    // TODO: issue 11 builds the diamond shortage popup.
};

class InAppPurchaseUI : public engine::Behaviour {
public:
    // TODO: issue 11 builds the store screen.
};

class InviteFriendGunSelect : public engine::Behaviour {
public:
    // TODO: issue 11 builds the friend-invite weapon list.
};

}  // namespace economy
