#pragma once
// The clan window. UIManager is the clan screens' registry: the backend client, the push handler
// and every clan screen reach the others through UIManager::Instance->clanPanel. ClanPanel is the
// window with its tab bar (HeaderButtonPanel) and screens: top clans, join, my clan, create and
// clan war; its first child is the panel the menu's clan button scales in. StartPanel is the
// window's sign-in screen. ClanSupport holds the clan logos; a clan's icon id indexes them.

#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class Image;
class InputField;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace clans {

class ClanPanel;
class MyClanMemberPanel;
class MyClanWarPanel;
class TopClanPanel;

/// A spinner with a text, shown while a clan list loads; Update turns the spinner.
class LoadingImage : public engine::Behaviour {
public:
    float speed = 0.25f;  ///< degrees per second, clockwise
    engine::Ref<engine::Image> loadingImage;
    engine::Ref<engine::Text> loadingText;

    void Update() override;
    void SetLoadingText(const std::string& message);
};

/// A text of the clan window that shows the relay connection's state, rewritten every frame.
class Status : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;

    void Update() override;
};

/// The window's sign-in screen: while it shows, OnConnect starts the social login.
class StartPanel : public engine::Behaviour {
public:
    static engine::Static<engine::Event<void()>> OnConnect;
    engine::Ref<engine::Button> Button_Connect;

    void OnEnable() override;
    void OnDisable() override;
    void OnConnectButtonClicked();
    void ConnectToFB();
};

/// An empty component: the window's heading.
class HeaderPanel : public engine::Behaviour {};

class UIManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<UIManager>> Instance;
    engine::Ref<StartPanel> startPanel;
    engine::Ref<HeaderPanel> headerPanel;
    engine::Ref<ClanPanel> clanPanel;

    void Awake() override;
};

/// The clan logo sprites; a clan's icon id is an index into ClanLogo everywhere.
class ClanSupport : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<ClanSupport>> Instance;
    std::vector<std::shared_ptr<engine::Sprite>> ClanLogo;

    void Awake() override;
    /// The logo of `iconid`; none when the index is outside the list.
    std::shared_ptr<engine::Sprite> Logo(int iconid) const;
};

/// The tab bar: which tabs show follows whether the player is in a clan.
class HeaderButtonPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Button> topClanButton, joinClanButton, myClanButton, createClanButton, clanwarInviteButton;

    /// Showing the bar sets the tabs and opens the top clans.
    void OnEnable() override;
    void CheckForClanJoin();
    void SetInteractivity(bool topclan, bool joinclan, bool myclan, bool createclan, bool clanswar);
    void OnTopClanButtonClicked();
    void OnJoinClanButtonClicked();
    void OnMyClanButtonClicked();
    void OnCreateClanButtonClicked();
    void OnClanWarInviteButtonClicked();
};

class JoinClanPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Button> quickJoinButton;  ///< its caption is the text of its first child

    /// Showing the screen shows the social network's connect prompt until the player has logged in.
    void OnEnable() override;
    void SetQuickJoinButtonText(const std::string& name);
    void OnQuickJoinButtonClicked();
};

/// One clan invitation row; FBClanRequestReader makes it, fills the values and calls SetData.
class JoinClanRequestPrefab : public engine::Behaviour {
public:
    engine::Ref<engine::Text> ClanNameText, PlayerNameText;
    std::string clanId, clanName, memberName, apprequestid;

    void SetData();
    void OnYesButtonClicked();
    void OnNoButtonClicked();
};

class CreateClanPanel : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> clanName;
    int pictureNumber = 0;    ///< index of the chosen logo
    int createClanPrice = 0;  ///< the cash price of a clan; a scene value

    void OnCreateButtonClicked();
};

/// One logo button of the create screen; the chosen logo shows its mark.
class CreateLogoPrefab : public engine::Behaviour {
public:
    int pictureNumber = 0;
    engine::Ref<engine::SceneObject> chosenMark;  ///< shown while this logo is the chosen one

    void OnLogoButtonClicked();
};

class CreateClanLogoView : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::SceneObject> CreatePanellogoPrefab;
    std::vector<engine::Ref<CreateLogoPrefab>> logoList;

    /// One button per logo of ClanSupport while the view shows; none while it is hidden.
    void OnEnable() override;
    void OnDisable() override;
};

/// The my-clan screen's holder.
class MyClanPanel : public engine::Behaviour {
public:
    engine::Ref<MyClanMemberPanel> myClanMemberPanel;
};

class ClanPanel : public engine::Behaviour {
public:
    engine::Ref<HeaderButtonPanel> headerButtonPanel;
    engine::Ref<TopClanPanel> topClanPanel;
    engine::Ref<JoinClanPanel> joinClanPanel;
    engine::Ref<MyClanPanel> myClanPanel;
    engine::Ref<CreateClanPanel> createClanPanel;
    engine::Ref<MyClanWarPanel> myClanWarPanel;

    /// Each showing opens on the tabs and the top clans.
    void OnEnable() override;
    /// Shows exactly the screens whose flag is true; the top-clans screen and the tabs stay.
    void ChangeClanPanels(bool join, bool myclan, bool create, bool clanwar);
    void OnPressedCloseClanPanelButton();
};

/// UIManager::Instance->clanPanel, or none; and its screens, each none when absent.
ClanPanel* Window();
MyClanMemberPanel* MyClanScreen();
MyClanWarPanel* ClanWarScreen();

}  // namespace clans
