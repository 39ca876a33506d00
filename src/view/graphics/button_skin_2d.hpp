#pragma once

#include "platform/display/text/text_block.hpp"
#include "view/graphics/sprite_sex.hpp"

namespace qm {

/// Gives a sprite with the children "skinUp", "skinOver" and "skinDown" the look of a button; "skinDisable",
/// "skinActive" and "skinHit" are used if they are there. Its click is that of a SpriteSEX: its own or an ancestor's.
class ButtonSkin2D : public SpriteSEX {
public:
    static constexpr std::string_view VERSION = "ButtonSkin-1.0";

    /// It takes the skin's name, and its place in its parent. With `hitCreat` all of the skin's bounds take touches.
    explicit ButtonSkin2D(Ref<Sprite> skin, Ref<TextBlock> textField = nullptr, std::string label = {}, int data = 0,
                          bool hitCreat = false)
        : _skin(std::move(skin)),
          _textField(std::move(textField)),
          _firstLabel(std::move(label)),
          _data(data),
          _hitCreat(hitCreat) {}

    /// A number of its owner's.
    int data() const { return _data; }
    DisplayObject* skinUp() const { return _skinUp.get(); }
    std::string label() const { return _textField ? _textField->text() : std::string(); }
    void setLabel(std::string label);

    bool stateOver() const { return _over; }
    bool stateDown() const { return _pressed; }
    void setStateOver(bool over);
    void setStateDown(bool pressed);

    /// Either freezes the look, and keeps presses and releases from the ancestors. Only a disabled one looks so.
    bool disable() const { return _disabled; }
    bool block() const { return _blocked; }
    void setDisable(bool disabled);
    void setBlock(bool blocked);
    /// Ignores the pointer's coming and going.
    bool blockOverOut() const { return _blockOverOut; }
    void setBlockOverOut(bool blocked) { _blockOverOut = blocked; }

    bool selected() const { return _selected; }
    void setSelected(bool selected);
    /// Whether it shows the hand cursor.
    void setButtonMode(bool on);

    /// Ends its behaviour, and leaves its pictures as they are.
    void destroy();

protected:
    void onCreate() override;

private:
    void onTouch(const TouchEvent& touches, const DisplayEvent& event);
    void release();
    void rollOver();
    void rollOut();
    void startFade();
    void fade();
    void showCursor() { setUseHandCursor(_buttonMode && !_disabled && !_blocked); }

    Ref<Sprite> _skin;
    Ref<DisplayObject> _skinUp, _skinOver, _skinDown, _skinDisable, _skinActive;
    Ref<TextBlock> _textField;
    std::string _firstLabel;
    int _data;
    bool _hitCreat;
    bool _over = false;
    bool _pressed = false;
    bool _disabled = false;
    bool _blocked = false;
    bool _blockOverOut = false;
    bool _selected = false;
    bool _buttonMode = true;
};

} // namespace qm
