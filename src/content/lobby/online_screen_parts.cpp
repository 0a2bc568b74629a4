#include "content/lobby/online_screen_parts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "content/mazes/maze_description.h"
#include "content/mazes/mazes.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/texture_kit.h"
#include "engine/render/texture.h"
#include "game/foundation/ui/atlas.h"
#include "game/lobby/online_panels.h"

namespace content::lobbyscene::online {

using engine::Color;
using engine::SceneObject;

namespace {

constexpr float kTopBarRoom = 76;  ///< the top bar and a gap

/// Keeps a picture out of sight while it has nothing to show: a room whose mode was never chosen
/// finds no mode picture, and an empty image would show as a white box.
class ShownWithPicture : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;

    void LateUpdate() override {
        if (engine::Image* i = image.Get()) i->color = i->sprite ? Color::White() : Color::Clear();
    }
};

}  // namespace

OnlineScreen Screen(menu::MenuUi& ui, const std::string& name, const std::string& titleTerm) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& parent = ui.screensRoot ? *ui.screensRoot : *ui.screen.root;
    OnlineScreen s;
    // The screen and its tint stop at the top bar, whose back button stays in sight and in reach.
    s.root = &kit::Place(kit::Node(parent, name), {0, 0}, {1, 1}, {0.5f, 0}, {}, {0, -t.topBarHeight});
    s.root->Object().SetActive(false);
    kit::AddImage(s.root->Object(), kit::UiSprites::Current().solid, t.background.WithAlpha(0.94f));
    s.panel = kit::Panel(*s.root, engine::Device::Current().Texts().Get(titleTerm));
    s.panel.root->SetName("Window");
    if (s.panel.title) menu::parts::Translate(*s.panel.title, titleTerm);
    kit::Place(engine::RectOf(*s.panel.root), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
               {0, -(kTopBarRoom - t.topBarHeight) / 2}, {kPanelWidth, kPanelHeight});
    s.content = s.panel.content;
    return s;
}

engine::Image& Picture(RectTransform& parent, const std::string& name, Vector2 size) {
    RectTransform& box = kit::Node(parent, name);
    kit::Size(box, size.x, size.y);
    engine::Image& image = box.Object().AddComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    box.Object().AddComponent<ShownWithPicture>().image = &image;
    return image;
}

engine::Text& Caption(RectTransform& column, const std::string& name, const std::string& term, float width) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& box = kit::Node(column, name);
    kit::Size(box, width, 22);
    engine::Text& label = menu::TermLabel(box, term, t.captionSize, t.textMuted, TextAnchor::MiddleLeft);
    label.raycastTarget = false;
    return label;
}

}  // namespace content::lobbyscene::online
