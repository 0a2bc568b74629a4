/*
 * Plays the opening of a reward crate and then shows the gift in a panel. A caller fills in the
 * message and picture through one of the Set methods, which activate the object; OnEnable then
 * loads the crate's frames and starts OpeningSequence, which flips the frames, swells the crate,
 * slides it away and hands over to OpenGiftPanel. The button handlers deactivate the object again.
 * OnDisable stops whatever still runs and restores the starting positions and scales, so that the
 * next opening begins from the same state.
 */
#include "game/frontend/crate_popup.h"

#include "engine/core/device.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/flash_animation.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"

namespace frontend {

namespace {

// The frame files are numbered from 1 to 4, while crateSprite and ShowFrame count from 0 to 3.
constexpr int kFrames = 4;
// Four frames at this pace make the flip last about 0.14 seconds.
constexpr float kFrameSeconds = 0.035f;
constexpr float kSwellScale = 1.6f;
constexpr float kClosedCrateScale = 1.5f;
constexpr const char* kGunAtlas = "GUI/GunWeapons";

// Colour "Red" and frame 1 give "CrateUi/Red1". OnEnable loads by this path and OnDisable releases
// by it, so openCrateColor has to stay the same while the popup is open.
std::string FramePath(const std::string& colour, int frame) { return "CrateUi/" + colour + std::to_string(frame); }

// Null while no menu manager is alive, so callers test it.
MainMenuManager* Hub() { return MainMenuManager::Instance.Get().Get(); }

void ReleaseGunAtlas() {
    if (foundation::AtlasManager* atlases = foundation::AtlasManager::Instance.Get().Get())
        atlases->RemoveAtlas(kGunAtlas);
}

}  // namespace

void CratePopup::OnEnable() {
    foundation::SpriteManager* sprites = foundation::SpriteManager::Instance.Get().Get();
    crateSprite.clear();
    // Without a sprite manager null entries are stored, which keeps the list at four and the frame
    // indices in step.
    for (int i = 1; i <= kFrames; ++i)
        crateSprite.push_back(sprites ? sprites->LoadSpriteAtPath(FramePath(openCrateColor, i)) : nullptr);
    // Shows the closed crate at once, without waiting for the sequence's first step.
    ShowFrame(0);
    // The handle is kept so that OnDisable can stop the sequence at whatever point it has reached.
    opening_ = engine::Device::Current().Sequences().Run(OpeningSequence(), engine::Lifetime::UntilInactive, this);
}

void CratePopup::ShowFrame(std::size_t index) {
    engine::Image* image = crateImage.Get();
    // An index past the loaded frames leaves the picture unchanged.
    if (image && index < crateSprite.size()) image->sprite = crateSprite[index];
}

void CratePopup::OnDisable() {
    // The whole opening stops here, the frame steps and every scaling and move with it, so that
    // nothing keeps animating the crate and the panel once they are reset and the frames released.
    opening_.Kill();
    engine::Tweens& tweens = engine::Tweening();
    // These handles are empty before their move starts and after it completes, so a cancel is sent
    // only to a move still in progress.
    if (_movecratedestinationTween.Running()) _movecratedestinationTween.Cancel();
    if (_movepopupdestinationTween.Running()) _movepopupdestinationTween.Cancel();
    _movecratedestinationTween = {};
    _movepopupdestinationTween = {};
    if (engine::Image* gift = giftImage.Get()) {
        tweens.CancelAll(gift->Object().GetTransform());
        gift->Object().GetTransform().SetLocalScale({0, 0, 0});
        foundation::ReleaseMenuSprite(gift);
    }
    if (engine::SceneObject* panel = popupBG.Get()) {
        // The panel's growth runs on its transform and its slide on its rect, so both targets are
        // cleared. This comes before the reset, since a tween still running would overwrite the
        // restored values.
        tweens.CancelAll(*panel);
        tweens.CancelAll(panel->GetTransform());
        tweens.CancelAll(engine::RectOf(*panel));
        engine::RectOf(*panel).anchoredPosition = static_cast<engine::Vector2>(startPositionPopup);
        panel->GetTransform().SetLocalScale({0, 0, 0});
    }
    if (engine::Image* crate = crateImage.Get()) {
        tweens.CancelAll(crate->Object());
        tweens.CancelAll(crate->Object().GetTransform());
        tweens.CancelAll(engine::RectOf(crate->Object()));
        engine::RectOf(crate->Object()).anchoredPosition = static_cast<engine::Vector2>(startPositionCrate);
        // The next opening swells from this 1.5 to 1.6 before settling at 1.
        crate->Object().GetTransform().SetLocalScale({kClosedCrateScale, kClosedCrateScale, kClosedCrateScale});
        // The image lets go of its frame before the sprite manager is told to remove it.
        crate->sprite = nullptr;
    }
    if (foundation::SpriteManager* sprites = foundation::SpriteManager::Instance.Get().Get()) {
        // The second bound limits the releases to the frames OnEnable listed; an empty list
        // releases nothing.
        for (int i = 1; i <= kFrames && i <= static_cast<int>(crateSprite.size()); ++i)
            sprites->RemoveSprite(FramePath(openCrateColor, i));
    }
    crateSprite.clear();
}

// Leaves giftGunName alone. Both button handlers leave it empty, so after such a close the equip
// button of a text message merely closes the popup.
void CratePopup::SetTextMessage(const std::string& message, const std::string& spriteName) {
    if (engine::Text* t = textMessage.Get()) t->text = message;
    if (engine::Image* gift = giftImage.Get()) foundation::ShowMenuSprite(*gift, spriteName);
    // Activation comes last because it sets off the opening, and the message and picture should be
    // in place by then.
    Object().SetActive(true);
}

void CratePopup::SetSpriteMessage(const std::string& message, const std::string& spriteName) {
    if (engine::Text* t = textMessage.Get()) t->text = message;
    // Remembered without the "GunImage/" folder, since the equip button passes the bare name to
    // the menu manager.
    giftGunName = spriteName;
    if (engine::Image* gift = giftImage.Get()) foundation::ShowMenuSprite(*gift, "GunImage/" + spriteName);
    Object().SetActive(true);
}

// Slot 0 follows `okBtn` and slot 1 `shwMe`; a short list or an empty slot is skipped.
void CratePopup::PopupButtonsManager(bool okBtn, bool shwMe) {
    if (popupImages.size() > 0 && popupImages[0]) popupImages[0]->Object().SetActive(okBtn);
    if (popupImages.size() > 1 && popupImages[1]) popupImages[1]->Object().SetActive(shwMe);
}

void CratePopup::OnPressedPopupEquipButton() {
    if (!giftGunName.empty()) {
        if (MainMenuManager* hub = Hub()) {
            if (hub->cratePanelScript) hub->cratePanelScript->Object().SetActive(false);
            hub->EquipGiftGun(giftGunName);
        }
        // Cleared even when no menu manager was there to equip the gun, so a later press cannot
        // equip an old gift.
        giftGunName.clear();
    }
    Object().SetActive(false);
    ReleaseGunAtlas();
}

void CratePopup::OnPressedPopupCancelButton() {
    Object().SetActive(false);
    giftGunName.clear();
    ReleaseGunAtlas();
}

engine::Sequence CratePopup::OpeningSequence() {
    if (engine::Image* crate = crateImage.Get()) crate->Object().SetActive(true);
    for (std::size_t frame = 0; frame < kFrames; ++frame) {
        ShowFrame(frame);
        co_await engine::Seconds(kFrameSeconds);
    }
    // Looked up afresh, because the image may have gone during the waits above; the sequence then
    // ends and the panel does not open.
    engine::Image* crate = crateImage.Get();
    if (!crate) co_return;
    engine::Tweens& tweens = engine::Tweening();
    engine::Transform& crateTransform = crate->Object().GetTransform();
    // Lives in the sequence's own frame and is captured by reference, so the scaling tweens must
    // not run on after the sequence is killed; OnDisable cancels them right after the kill.
    bool swelled = false;
    // The swell and the settling take scalingTime apiece, so with 0.5 the crate starts to slide
    // about a second after the last frame.
    tweens.Scale(crateTransform, {kSwellScale, kSwellScale, kSwellScale}, scalingTime)
        .SetEase(engine::Ease::InElastic)
        .OnComplete([&tweens, &crateTransform, &swelled, this] {
            tweens.Scale(crateTransform, {1, 1, 1}, scalingTime)
                .SetEase(engine::Ease::OutElastic)
                .OnComplete([&swelled] { swelled = true; });
        });
    co_await engine::Until([&swelled] { return swelled; });
    _movecratedestinationTween =
        engine::MoveAnchored(tweens, engine::RectOf(crate->Object()),
                             static_cast<engine::Vector2>(destinationValueCrate), crateDestinationTime)
            .SetEase(engine::Ease::InOutCubic)
            .OnComplete([this] {
                // The finished move's handle is dropped before the panel starts, so OnDisable has
                // just the panel's move left to cancel.
                _movecratedestinationTween = {};
                OpenGiftPanel();
            });
}

void CratePopup::OpenGiftPanel() {
    engine::SceneObject* panel = popupBG.Get();
    if (!panel) return;
    engine::Tweens& tweens = engine::Tweening();
    // The callbacks run after this method has returned, so they hold a reference they can test
    // instead of the raw pointer, and `seconds` is captured by value.
    engine::Ref<engine::SceneObject> panelRef(panel);
    const float seconds = popupDestinationTime;
    // The gift picture, shrunk away by the last close, grows back with the panel.
    if (engine::Image* gift = giftImage.Get())
        tweens.Scale(gift->Object().GetTransform(), {1, 1, 1}, seconds).SetEase(engine::Ease::InCubic);
    _movepopupdestinationTween =
        engine::MoveAnchored(tweens, engine::RectOf(*panel), static_cast<engine::Vector2>(destinationValuePopup),
                             seconds)
            .SetEase(engine::Ease::InCubic)
            .OnStart([&tweens, panelRef, seconds] {
                // Growth starts with the slide and shares its duration and easing, so the panel
                // reaches full size as it arrives.
                if (engine::SceneObject* p = panelRef.Get())
                    tweens.Scale(p->GetTransform(), {1, 1, 1}, seconds).SetEase(engine::Ease::InCubic);
            })
            .OnComplete([this, panelRef] {
                if (engine::SceneObject* p = panelRef.Get()) {
                    // The flash waits until the panel has arrived, and a panel without that
                    // component goes without it.
                    if (auto* flash = p->GetComponent<foundation::FlashAnimation>()) flash->StartAnimation();
                }
                _movepopupdestinationTween = {};
            });
}

}  // namespace frontend
