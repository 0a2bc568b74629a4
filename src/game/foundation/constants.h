/*
 * Gives game code one spelling for each shared text and one number for each gameplay layer, so
 * that a rename is made in a single place. The texts are compile-time views of string literals:
 * they stay valid for the whole run and cost no allocation until a caller builds a std::string
 * from them. Layer names and numbers are separate constants that DefineGameLayers joins, so it has
 * to run before the engine can find these layers by name. The animator ids and the screen
 * functions are only declared here and get their values in constants.cpp, at start-up and on first
 * use.
 */
#pragma once
// Constants: the names that the game code shares with its scenes, assets, animators, pools,
// controls, saves, sounds and texts, and a few values worked out once. Each text must match the
// asset, parameter, pool, control or term of the same name.

#include <string_view>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace foundation::Constants {

// Scene names.
inline constexpr std::string_view MainMenuSceneName = "Mainmenu";
inline constexpr std::string_view LobbySceneName = "LobbyScene";
inline constexpr std::string_view TutorialSceneName = "TutorialScene";

// Tags.
inline constexpr std::string_view PlayerTag = "Player";
inline constexpr std::string_view ArmourTag = "Armour";
// Lower case, unlike the other tags; a text comparison with "Head" fails.
inline constexpr std::string_view HeadTag = "head";
inline constexpr std::string_view ShieldTag = "Shield";
inline constexpr std::string_view EnemyTag = "Enemy";
// The pool name BulletPoolName has the same text, but the two are separate constants: changing one
// leaves the other as it was.
inline constexpr std::string_view BulletTag = "Bullet";
inline constexpr std::string_view GateTag = "Gate";
inline constexpr std::string_view FloorTag = "Floor";
inline constexpr std::string_view WallTag = "Wall";
// A tag of its own, not a form of BulletTag: an equality test against "Bullet" does not match it.
inline constexpr std::string_view PlayerBullet = "PlayerBullet";

// Layer names.
inline constexpr std::string_view BodyLayer = "Body";
// Apart from DefaultLayer, the names in this group are tied to a number below by DefineGameLayers.
// A new gameplay layer needs three things: a name here, an unused number in the table and a line
// in that function.
inline constexpr std::string_view DeadBodyLayer = "DeadBody";
// Has no number in the table below, and DefineGameLayers does not set it.
inline constexpr std::string_view DefaultLayer = "Default";
inline constexpr std::string_view LandmineLayer = "Landmine";
// A separate layer from Landmine, with number 14 against 13, so a mask built for one does not
// include the other.
inline constexpr std::string_view LandmineSelfLayer = "LandmineSelf";
// Same text as PlayerTag. Tag and layer are different properties of an object, so use the constant
// that fits the property being tested.
inline constexpr std::string_view PlayerLayer = "Player";
inline constexpr std::string_view PlayerDetectorLayer = "PlayerDetector";
inline constexpr std::string_view TracerLayer = "Tracer";
inline constexpr std::string_view ProjectilesLayer = "Projectiles";
inline constexpr std::string_view FlamesLayer = "Flames";
inline constexpr std::string_view FirstPersonWeaponLayer = "FirstPersonWeapon";
inline constexpr std::string_view WeaponDetectorLayer = "WeaponDetector";
/// The minimap's own layer: its ground plane, seen by the map camera alone.
inline constexpr std::string_view MiniMapLayer = "MiniMap";
/// The gameplay layers' numbers: every scene of the game uses this one table. The minimap's layer
/// must be number 10.
inline constexpr int kPlayerLayer = 8, kBodyLayer = 9, kMiniMapLayer = 10, kPlayerDetectorLayer = 11,
                     kWeaponDetectorLayer = 12, kLandmineLayer = 13, kLandmineSelfLayer = 14, kTracerLayer = 15,
                     kProjectilesLayer = 16, kFlamesLayer = 17, kFirstPersonWeaponLayer = 18, kDeadBodyLayer = 19;
/// Names the gameplay layers on the current device.
void DefineGameLayers();

// Animator triggers and parameters.
inline constexpr std::string_view DeadTrigger = "Dead";
inline constexpr std::string_view WinAnimationTrigger = "Win";
inline constexpr std::string_view ShootTrigger = "Shoot";
inline constexpr std::string_view FireTrigger = "Fire";
// The two hit triggers start with a small letter, while most triggers around them start with a
// capital. Parameter names are hashed from their exact text, so the case has to be kept.
inline constexpr std::string_view Hit1Trigger = "hit1";
inline constexpr std::string_view Hit2Trigger = "hit2";
// The parameter's text is the two letters alone, so searching the animators for the constant's
// longer name will not find it.
inline constexpr std::string_view GrenadeThrowTrigger = "GT";
inline constexpr std::string_view LocomotionTrigger = "Locomotion";
inline constexpr std::string_view IdleTrigger = "Idle";
inline constexpr std::string_view AimTrigger = "Aim";
inline constexpr std::string_view EmptyTrigger = "Empty";
inline constexpr std::string_view ReloadTrigger = "Reload";
// The same text is hashed into XFloatId, from a literal of its own in constants.cpp. Code may use
// the name or the id, so both must change together.
inline constexpr std::string_view XFloat = "hor";
// Pairs with YFloatId in the same way as XFloat does with XFloatId.
inline constexpr std::string_view YFloat = "ver";
inline constexpr std::string_view JumpString = "Jump";

// Methods that animation events call by name.
inline constexpr std::string_view SetGunClipPositionMethod = "SetGunClipPosition";
// Because the call goes by text, renaming the method in code without changing this constant and
// the animation events breaks the link with no compile error.
inline constexpr std::string_view ResetGunClipPositionMethod = "ResetGunClipPosition";

// Object pools.
inline constexpr std::string_view BulletPoolName = "Bullet";
// Starts with a small letter, unlike the "Bullet" pool.
inline constexpr std::string_view InGamePoolName = "inGame";

// Minimap animator parameters.
inline constexpr std::string_view MinimapStateInt = "state";
// The endings Int and Bool in these four names give the kind of value the parameter takes; the
// constants themselves are only text, so the compiler cannot catch a setter of the wrong kind.
inline constexpr std::string_view MinimapShowInt = "show";
// "Type" and "Open" start with a capital, "state" and "show" do not.
inline constexpr std::string_view MinimapTypeInt = "Type";
inline constexpr std::string_view MinimapOpenBool = "Open";

// On-screen controls.
inline constexpr std::string_view CnCamNavHorizontalInputString = "CnCamNavHorizontal";
inline constexpr std::string_view CnCamNavVerticalInputString = "CnCamNavVertical";
inline constexpr std::string_view CnHorizontalInputString = "CnHorizontal";
// The controls ending in 1 are separate from those without it: "CnHorizontal" and "CnHorizontal1"
// are two names, and reading one says nothing about the other.
inline constexpr std::string_view CnHorizontal1InputString = "CnHorizontal1";
inline constexpr std::string_view CnVerticalInputString = "CnVertical";
inline constexpr std::string_view CnVertical1InputString = "CnVertical1";
inline constexpr std::string_view CnFireInputString = "CnFire";
// Differs from CnFire by a single letter but names another control.
inline constexpr std::string_view CnRFireInputString = "CnRFire";
inline constexpr std::string_view CnAimInputString = "CnAim";
inline constexpr std::string_view CnAim1InputString = "CnAim1";
inline constexpr std::string_view CnReloadInputString = "CnReload";
inline constexpr std::string_view CnThrowGrenadeInputString = "CnThrowGrenade";
// The text ends in a plural s that the constant's name lacks.
inline constexpr std::string_view CnCycleWeaponInputString = "CnCycleWeapons";

// Save keys.
inline constexpr std::string_view CurrencyDataString = "CurrencyData";
// Save keys must stay as they are once a build has written data: under a changed text, a lookup no
// longer finds what was stored under the old one.
inline constexpr std::string_view WeaponDataString = "WeaponData";
inline constexpr std::string_view PlayerGameProgressDataString = "PlayerGameProgressData";
// This key and the next have no "Data" at the end of their text, though their constants' names do.
// The other four keys have it in both.
inline constexpr std::string_view GameConfigurationDataString = "GameConfiguration";
inline constexpr std::string_view CharacterConfigurationDataString = "CharacterConfiguration";
inline constexpr std::string_view PlayerProfileDataString = "PlayerProfileData";

// Sound categories.
inline constexpr std::string_view MusicCategoryName = "Music";
// All capitals, unlike "Music".
inline constexpr std::string_view SFXCategoryName = "SFX";

// Sounds. The empty ones play nothing.
inline constexpr std::string_view GamePlayLiveMusicString = "Game Play Live Music";
inline constexpr std::string_view LoadingMusicString = "Loading Music";
// Spaces and the digit are part of the sound's name, as in the other names of several words here.
inline constexpr std::string_view GunChangeString = "Gun Change2";
inline constexpr std::string_view OkAndSaveString = "Ok and Save";
inline constexpr std::string_view WinCongratulationsString = "WIN - Congratulations";
inline constexpr std::string_view HideDefault = "HideDefault";
inline constexpr std::string_view Melee = "Melee";
// This and the next few effect names are lower case throughout, unlike "Melee" and "HideDefault".
// Copy the text exactly when adding a sound to the project.
inline constexpr std::string_view SwitchWeapon = "switchweapon";
inline constexpr std::string_view DryFire = "dryfire";
inline constexpr std::string_view Explosion = "explosion";
inline constexpr std::string_view GlassBreakEffect = "glassbreak";
inline constexpr std::string_view SlugImpact = "slugImpact";
inline constexpr std::string_view SawImpact = "sawimpact";
inline constexpr std::string_view InviteButtonClick = "InviteButton";
inline constexpr std::string_view ClanMenu = "";
inline constexpr std::string_view PopUp = "";
inline constexpr std::string_view MenuConfirm = "";
inline constexpr std::string_view CrateButtonClick = "";
inline constexpr std::string_view CommanButtonClick = "";
inline constexpr std::string_view MaleHurt = "";
inline constexpr std::string_view FemaleHurt = "";

// Analytics item names.
inline constexpr std::string_view ProfileButtonClick = "ProfileButton";

// Localisation terms.
inline constexpr std::string_view WantExit = "WantExit";
// Terms are keys for a lookup, not wording for the player, so a change of wording belongs in the
// translations and not here.
inline constexpr std::string_view SD = "SD";
inline constexpr std::string_view TWIFI = "TWIFI";
inline constexpr std::string_view UpdateVersion = "UpdateVersion";
inline constexpr std::string_view EnjoyVersion = "EnjoyVersion";
// The remaining terms mix small and capital first letters, and each constant has exactly the same
// spelling as its text.
inline constexpr std::string_view showInternetDefualt = "showInternetDefualt";
inline constexpr std::string_view SycFailMsg = "SycFailMsg";
inline constexpr std::string_view roomFull = "roomFull";
inline constexpr std::string_view slowSpeedDisconnect = "slowSpeedDisconnect";
inline constexpr std::string_view aWSErrorLater = "aWSErrorLater";
inline constexpr std::string_view LogoutTip = "LogoutTip";

// Texts shown as they are or translated by their text.
inline constexpr std::string_view PlayRequest = "sent you a play request";
inline constexpr std::string_view ChallengeText = "Challenge you to Play!";
// The ten minutes are plain words in this text. If the duration changes, nothing updates them.
inline constexpr std::string_view propackActivated = "You got it for 10 Minutes.";

// Day terms of the 20-day daily bonus (there is no tenth).
inline constexpr std::string_view DBD1 = "DBD1";
// The number in the text is the one in the constant's name. Days are counted from 1 here, while
// the 10-day set below starts from 0.
inline constexpr std::string_view DBD2 = "DBD2";
inline constexpr std::string_view DBD3 = "DBD3";
inline constexpr std::string_view DBD4 = "DBD4";
inline constexpr std::string_view DBD5 = "DBD5";
inline constexpr std::string_view DBD6 = "DBD6";
inline constexpr std::string_view DBD7 = "DBD7";
inline constexpr std::string_view DBD8 = "DBD8";
inline constexpr std::string_view DBD9 = "DBD9";
// Follows DBD9 directly, so code that builds a term from a day number must treat 10 as a special
// case. The plain terms end at 18, which leaves days 19 and 20 without one of their own.
inline constexpr std::string_view DBD11 = "DBD11";
inline constexpr std::string_view DBD12 = "DBD12";
inline constexpr std::string_view DBD13 = "DBD13";
inline constexpr std::string_view DBD14 = "DBD14";
inline constexpr std::string_view DBD15 = "DBD15";
inline constexpr std::string_view DBD16 = "DBD16";
inline constexpr std::string_view DBD17 = "DBD17";
inline constexpr std::string_view DBD18 = "DBD18";
// Days 3, 12 and 18 have this second term besides their plain one, so for these days a caller has
// to choose between two texts.
inline constexpr std::string_view DBD3OR = "DBD3OR";
inline constexpr std::string_view DBD12OR = "DBD12OR";
inline constexpr std::string_view DBD18OR = "DBD18OR";

// Day terms of the 10-day daily bonus.
inline constexpr std::string_view DBDS0 = "DBDS0";
// Counted from 0: the ten days use DBDS0 to DBDS9, so the first day is 0 and the tenth is 9.
inline constexpr std::string_view DBDS1 = "DBDS1";
inline constexpr std::string_view DBDS2 = "DBDS2";
inline constexpr std::string_view DBDS3 = "DBDS3";
inline constexpr std::string_view DBDS4 = "DBDS4";
inline constexpr std::string_view DBDS5 = "DBDS5";
inline constexpr std::string_view DBDS6 = "DBDS6";
inline constexpr std::string_view DBDS7 = "DBDS7";
inline constexpr std::string_view DBDS8 = "DBDS8";
inline constexpr std::string_view DBDS9 = "DBDS9";
// Only 6 and 8 have a second term in this set.
inline constexpr std::string_view DBDS6OR = "DBDS6OR";
inline constexpr std::string_view DBDS8OR = "DBDS8OR";

// News feed terms.
inline constexpr std::string_view Not1 = "Not1";
// The numbers run from 1 to 17 without a gap, so a new term continues at 18.
inline constexpr std::string_view Not2 = "Not2";
inline constexpr std::string_view Not3 = "Not3";
inline constexpr std::string_view Not4 = "Not4";
inline constexpr std::string_view Not5 = "Not5";
inline constexpr std::string_view Not6 = "Not6";
inline constexpr std::string_view Not7 = "Not7";
inline constexpr std::string_view Not8 = "Not8";
inline constexpr std::string_view Not9 = "Not9";
inline constexpr std::string_view Not10 = "Not10";
inline constexpr std::string_view Not11 = "Not11";
inline constexpr std::string_view Not12 = "Not12";
inline constexpr std::string_view Not13 = "Not13";
inline constexpr std::string_view Not14 = "Not14";
inline constexpr std::string_view Not15 = "Not15";
inline constexpr std::string_view Not16 = "Not16";
inline constexpr std::string_view Not17 = "Not17";

// Sprites in the atlases.
inline constexpr std::string_view BottomBarSpriteString = "bottombar";
// These are bare sprite names, without a folder; the paths in the next group include one. The two
// kinds are not interchangeable.
inline constexpr std::string_view TopBarSpriteString = "topbar";
inline constexpr std::string_view ButtonbgSpriteString = "buttonbg";
inline constexpr std::string_view ThumbnailbgSpriteString = "thumbnailbg";
inline constexpr std::string_view ThumbnailSelectSpriteString = "thumbnailselected";

// Sprite paths.
inline constexpr std::string_view screenShotBG = "BG/ScreenShotBG";
// Paths are written with "/" and without a file extension.
inline constexpr std::string_view scoreboardBG = "BG/ScoreboardBG";
inline constexpr std::string_view CashGold = "Popup/CashGold";
inline constexpr std::string_view Exp = "Popup/Exp";
inline constexpr std::string_view Gold = "Popup/Gold";
inline constexpr std::string_view Diamond = "Popup/Diamond";
inline constexpr std::string_view Grenade = "Popup/Grenade";
inline constexpr std::string_view GunUpgrade = "Popup/GunUpgrade";
inline constexpr std::string_view MaxCash = "Popup/MaxCash";
inline constexpr std::string_view MedKit = "Popup/MedKit";
// Small k here, capital K in "Popup/MedKit" above. The two must not be brought into line unless
// the assets are renamed as well.
inline constexpr std::string_view MedkitRemoter = "Popup/MedkitRemoter";
inline constexpr std::string_view Propack = "Popup/Propack";
inline constexpr std::string_view Remoter = "Popup/Remoter";
// One picture for three rewards together, as MedkitRemoter is for two; it is not put together from
// the single ones.
inline constexpr std::string_view RemoterGrenadeMedkit = "Popup/RemoterGrenadeMedkit";
// The text ends in "GreenBtn", so the constant's name alone does not lead to the asset.
inline constexpr std::string_view PopupGreen = "Popup/GreenBtn";

// Path separators (the second is the backslash).
inline constexpr std::string_view BackwardSlash = "/";
// The escape yields a single character, so the view's length is 1, the same as the other
// separator.
inline constexpr std::string_view ForeardSlash = "\\";

// Animator parameter ids of "ver", "hor", "speed", "fireAnimationSpeed" and "reloadAnimationSpeed".
extern const int YFloatId;
// These ids get their values during start-up in constants.cpp. The order of initialisation between
// source files is not fixed, so another file's global initialiser must not read them.
extern const int XFloatId;
// Unlike "ver" and "hor", the texts behind this id and the next two have no constant in this
// header; they appear only where the ids are computed.
extern const int SpeedId;
extern const int FireAnimationSpeedId;
extern const int ReloadAnimationSpeedId;

/// The screen's size in pixels when it was first asked for on this device; not updated later.
int screenWidth();
// Shares one stored pair with screenWidth: whichever is called first fixes both values.
int screenHeight();

/// What touch look and pan amounts are multiplied by: 14.142136 over the square root of the
/// screen's dots per inch (1 at 200), or 1 when the density is unknown. Worked out on the first
/// read on this device and kept.
float InputScaleFactor();

// The directions set the axes for the game: x to the right, y up and z forward, each of length 1.
inline constexpr engine::Vector3 vector3Up{0, 1, 0};
inline constexpr engine::Vector3 vector3Down{0, -1, 0};
inline constexpr engine::Vector3 vector3Left{-1, 0, 0};
inline constexpr engine::Vector3 vector3Right{1, 0, 0};
inline constexpr engine::Vector3 vector3Forward{0, 0, 1};
inline constexpr engine::Vector3 vector3Back{0, 0, -1};
// Being constexpr, these can be used in constant expressions and in other globals' initialisers
// without any concern for start-up order.
inline constexpr engine::Vector3 vector3Zero{0, 0, 0};
inline constexpr engine::Vector3 vector3One{1, 1, 1};
inline constexpr engine::Vector2 vector2Up{0, 1};
inline constexpr engine::Vector2 vector2Zero{0, 0};
// The 1 is in the fourth place, which is therefore the scalar part; a rotation by this value
// changes nothing.
inline constexpr engine::Quaternion quaternionIdentity{0, 0, 0, 1};

}  // namespace foundation::Constants
