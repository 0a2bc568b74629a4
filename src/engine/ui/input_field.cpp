/*
 * Keeps one line of editable text, filters what goes into it and mirrors it to a text component
 * with a caret. Setters, typing and deletion all end in Replace, which filters the whole value,
 * stores it and raises onValueChanged when it differs. Focus follows the event system's selection
 * in both directions, and `focused_` stops the two from calling each other endlessly. Caret
 * positions and the character limit count decoded characters, not UTF-8 bytes.
 */
#include "engine/ui/input_field.h"

#include <algorithm>

#include <cmath>

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/text/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

}  // namespace

// Returns `before` followed by the accepted characters of `in`. `before` is not filtered itself,
// but it counts for the limit and for rules that depend on position: after "1" a minus is dropped,
// and after "1.5" a second point is.
std::string InputField::Filtered(std::u32string_view in, std::u32string_view before) const {
    std::u32string out(before);
    for (char32_t c : in) {
        if (c == U'\n' || c == U'\r' || c < 0x20) continue;  // one line only
        bool ok = true;
        switch (contentType) {
            case ContentType::IntegerNumber:
                ok = IsDigit(c) || (c == U'-' && out.empty());
                break;
            case ContentType::DecimalNumber:
                ok = IsDigit(c) || (c == U'-' && out.empty()) || (c == U'.' && out.find(U'.') == std::u32string::npos);
                break;
            case ContentType::Pin:
                ok = IsDigit(c);
                break;
            case ContentType::Alphanumeric:
                ok = IsDigit(c) || IsAsciiLetter(c);
                break;
            case ContentType::Name:
                ok = !IsDigit(c) && (c == U' ' || c == U'\'' || c == U'-' || IsAsciiLetter(c) || c > 0x7F);
                break;
            case ContentType::EmailAddress:
                ok = c > 0x20 && c < 0x7F;
                break;
            default:
                break;
        }
        if (!ok) continue;
        // A limit of 0 or less means no limit.
        if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
        out.push_back(c);
    }
    return EncodeUtf8(out);
}

void InputField::Replace(std::u32string value, bool notify) {
    std::string s = Filtered(value, U"");
    // Clamped even when the text turns out unchanged, so the caret cannot point past the end.
    caret_ = std::min(caret_, static_cast<int>(DecodeUtf8(s).size()));
    // Stops a handler that sets the same text again from recursing.
    if (s == text_) return;
    text_ = std::move(s);
    Show();
    if (notify) onValueChanged(text_);
}

void InputField::SetText(std::string_view s) { Replace(DecodeUtf8(s), true); }
void InputField::SetTextWithoutNotify(std::string_view s) { Replace(DecodeUtf8(s), false); }

void InputField::SetCaretPosition(int p) { caret_ = std::clamp(p, 0, static_cast<int>(DecodeUtf8(text_).size())); }

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    // Set before SetSelected below, which calls back into OnSelect; that would activate the field
    // again if it were not yet focused.
    focused_ = true;
    Input::SetTextEntry(*this, true);
    caret_ = static_cast<int>(DecodeUtf8(text_).size());
    if (EventSystem::Current().Selected() != &Object()) EventSystem::Current().SetSelected(&Object());
    Show();
}

void InputField::DeactivateInputField() {
    if (focused_) EndEdit();
}

void InputField::EndEdit() {
    // Cleared first, so a deselect or disable that follows does not raise onEndEdit a second time.
    focused_ = false;
    Input::SetTextEntry(*this, false);
    Show();
    onEndEdit(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == 0) ActivateInputField();
}
void InputField::OnSelect() {
    if (!focused_) ActivateInputField();
}
void InputField::OnDeselect() { DeactivateInputField(); }
void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused_) EndEdit();
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_) return;
    blink_ = 0;
    std::u32string cur = DecodeUtf8(text_);
    std::u32string head = cur.substr(0, caret_), tail = cur.substr(caret_);
    // The result includes the head, so its growth is the number of characters accepted. Typing "3"
    // into "12" with the caret at 1 gives "13", a growth of 1, and the text becomes "132".
    std::u32string added = DecodeUtf8(Filtered(DecodeUtf8(utf8), head));
    int grown = static_cast<int>(added.size()) - static_cast<int>(head.size());
    if (grown <= 0) return;
    if (characterLimit > 0) {
        // The filter saw only the head, so the tail is counted here. With a limit of 5, pasting
        // "xyz" after the "a" of "abcd" leaves room for 1 and gives "axbcd".
        int room = characterLimit - static_cast<int>(cur.size());
        if (room <= 0) return;
        if (grown > room) added.resize(head.size() + room), grown = room;
    }
    // Moved before Replace, so an onValueChanged handler already sees the caret after the
    // insertion.
    caret_ += grown;
    Replace(added + tail, true);
}

void InputField::OnKeyPressed(std::string_view key) {
    if (!focused_) return;
    blink_ = 0;
    std::u32string cur = DecodeUtf8(text_);
    int n = static_cast<int>(cur.size());
    if (key == "Backspace" && caret_ > 0) {
        cur.erase(static_cast<std::size_t>(--caret_), 1);
        Replace(cur, true);
    } else if (key == "Delete" && caret_ < n) {
        cur.erase(static_cast<std::size_t>(caret_), 1);
        Replace(cur, true);
    } else if (key == "Left") {
        caret_ = std::max(0, caret_ - 1);
    } else if (key == "Right") {
        caret_ = std::min(n, caret_ + 1);
    } else if (key == "Home") {
        caret_ = 0;
    } else if (key == "End") {
        caret_ = n;
    } else if (key == "Enter" || key == "Escape") {
        // Enter and Escape both keep the text. Editing ends before the selection is cleared, and
        // the selection is tested afterwards because an onEndEdit handler may have moved it
        // elsewhere.
        EndEdit();
        if (EventSystem::Current().Selected() == &Object()) EventSystem::Current().SetSelected(nullptr);
    }
}

void InputField::Show() {
    if (auto* t = textComponent.Get()) {
        if (contentType == ContentType::Password || contentType == ContentType::Pin)
            t->text = std::string(DecodeUtf8(text_).size(), '*');
        else
            t->text = text_;
        // What the player typed is shown as typed, never read as tags.
        t->supportRichText = false;
    }
    if (auto* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::PlaceCaret() {
    auto* c = caret.Get();
    auto* t = textComponent.Get();
    if (!c) return;
    float period = caretBlinkRate > 0 ? 1 / caretBlinkRate : 0;
    // At a rate of 2 the period is 0.5 seconds and the caret shows for the first 0.25. Typing
    // resets `blink_`, which keeps it visible; a rate of 0 or less shows it steadily.
    bool on = focused_ && (period == 0 || std::fmod(blink_, period) < period / 2);
    c->Object().SetActive(on);
    if (!on || !t) return;
    std::u32string shown = DecodeUtf8(t->text);
    Rect box = t->Rect().GetRect();
    float full = t->WidthOf(t->text);
    float before =
        t->WidthOf(EncodeUtf8(std::u32string_view(shown).substr(0, std::min<std::size_t>(caret_, shown.size()))));
    // The line's start depends on its alignment. Centred text 80 wide in a box of 200 starts 60
    // from the left, so a caret after 30 units of text lands at 90.
    float x = box.x + (box.width - full) * AnchorFraction(t->alignment).x + before;
    c->anchorMin = {0, c->anchorMin.y};
    c->anchorMax = {0, c->anchorMax.y};
    c->anchoredPosition.x = x - box.x;
}

void InputField::LateUpdate() {
    blink_ += Time::UnscaledDelta();
    // Runs before PlaceCaret, which measures the text shown. Repeating it each frame also
    // overwrites text written straight to the component.
    Show();
    PlaceCaret();
}

}  // namespace engine
