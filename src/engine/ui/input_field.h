#pragma once
// A one-line text box. A click focuses it (it becomes the event system's selection) and typed
// text (InputEvent::Text) goes in at the caret; Backspace, Delete, Left, Right, Home and End edit;
// Enter, or the focus moving elsewhere, ends the edit and raises onEndEdit. The placeholder shows
// while the text is empty.

#include <string>

#include "engine/ui/selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public PointerClickHandler, public TextInputHandler {
public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    /// Shown at the caret while focused, blinking; a child of the text's object. Optional.
    Ref<RectTransform> caret;
    float caretBlinkRate = 0.85f;  ///< blinks per second
    int characterLimit = 0;        ///< code points; 0 = no limit
    ContentType contentType = ContentType::Standard;
    Event<void(const std::string&)> onValueChanged;
    Event<void(const std::string&)> onEndEdit;

    const std::string& GetText() const { return text_; }
    /// Drops what the content type refuses and cuts at the limit; raises onValueChanged on a change.
    void SetText(std::string_view s);
    void SetTextWithoutNotify(std::string_view s);
    bool IsFocused() const { return focused_; }
    /// Caret position in code points from the start.
    int CaretPosition() const { return caret_; }
    void SetCaretPosition(int p);
    void ActivateInputField();
    void DeactivateInputField();

    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKeyPressed(std::string_view key) override;

private:
    std::string Filtered(std::u32string_view in, std::u32string_view before) const;
    void Replace(std::u32string value, bool notify);
    void EndEdit();
    void Show();
    void PlaceCaret();
    std::string text_;
    int caret_ = 0;
    float blink_ = 0;  ///< seconds since the last edit or caret move
    bool focused_ = false;
};

}  // namespace engine
