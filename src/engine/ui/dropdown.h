#pragma once
// A caption that opens a list of options. Its value changes by a click on an item or from code;
// onValueChanged is raised only when the value really changes, whichever way it came, so a
// handler that sets the value again does not recurse.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/selectable.h"

namespace engine {

class Text;
class Image;

class Dropdown : public Selectable, public PointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    std::vector<OptionData> options;  ///< editable; call RefreshShownValue after an edit
    Ref<Text> captionText;
    Ref<Image> captionImage;
    float itemHeight = 30;  ///< canvas units, of each row of the open list
    Color listColor{0.16f, 0.18f, 0.21f, 1};
    Event<void(int)> onValueChanged;

    int Value() const { return value_; }
    /// Clamped to the options; raises onValueChanged only on a change.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    /// Shows the selected option's text and image in the caption.
    void RefreshShownValue();
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    /// Opens the list under the dropdown (a blocker behind it closes it).
    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    /// The open list's root, or null.
    SceneObject* List() const { return list_.Get(); }

    void Start() override { RefreshShownValue(); }
    void OnDisable() override {
        Selectable::OnDisable();
        Hide();
    }
    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(int v, bool notify);
    int value_ = 0;
    Ref<SceneObject> list_, blocker_;
};

}  // namespace engine
