#pragma once

#include "view/widgets/texturized.hpp"

/// All of these raise Events::TRIGGERED, which bubbles.
namespace qm {

/// The textures and the label colour of a regular button.
struct ButtonLook {
    std::string_view up, down;
    std::string_view disabled{}; ///< without one it looks the same while it is disabled
    std::string_view border = "regular_btn_border";
    Color labelColor = WHITE;
    double labelSize = 31;
    Point labelOffset{}; ///< the caption's shift from the middle of the skin

    static const ButtonLook GREEN, BLUE, RED, ORANGE, SMALL_GREEN;
};

/// A labelled button in a border, which follows its size. The build replaces a label that was set before it.
class BaseRegularButton : public TexturizedButton {
public:
    /// The least room between the label and either side of the button: a longer label is drawn smaller, down to
    /// `SMALLEST_LABEL` of its size, and the button widens beyond that.
    static constexpr double LABEL_MARGIN = 14;
    static constexpr double SMALLEST_LABEL = 0.7;

    BaseRegularButton(std::string labelText, const ButtonLook& look) : _labelText(std::move(labelText)), _look(look) {}

    /// Changes its colours, at any time.
    void setLook(const ButtonLook& look);

protected:
    void visualize() override;
    void refresh() override;

    std::string _labelText;

private:
    void dress();

    ButtonLook _look;
    Ref<Image> _buttonBorder;
    Size _borderOverhang; ///< how much larger the border is than the skin
};

template <const ButtonLook& LOOK>
class RegularButton : public BaseRegularButton {
public:
    explicit RegularButton(std::string labelText = {}) : BaseRegularButton(std::move(labelText), LOOK) {}
};

using GreenRegularButton = RegularButton<ButtonLook::GREEN>;
using BlueRegularButton = RegularButton<ButtonLook::BLUE>;
using RedRegularButton = RegularButton<ButtonLook::RED>;
using SmallGreenRegularButton = RegularButton<ButtonLook::SMALL_GREEN>;

/// The square button with an arrow: UP is "previous", DOWN "next".
class BackButton : public TexturizedSprite {
public:
    enum Direction : int { UP = 1, DOWN, LEFT, RIGHT, REMOVE };

    /// Any other number shows no icon.
    explicit BackButton(int direction) : _direction(direction) {}

    int direction() const { return _direction; }
    void setArrowDirection(int direction);
    /// A disabled one lets touches through.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _isEnabled; }

protected:
    void visualize() override;

private:
    int _direction;
    bool _isEnabled = true;
    Ref<Button> _button;
};

/// A numbered button whose subclass gives it skins in `initStates`.
class SkinnableButton : public TexturizedButton {
public:
    SkinnableButton(int index, std::string label) : _index(index), _firstLabel(std::move(label)) {}

    virtual int index() const { return _index; }

protected:
    void onCreate() override;
    void initialize() override;
    void visualize() override { initStates(); }

    virtual void initStates() {}
    virtual BitmapFont::Shared getFont() const { return nullptr; }
    virtual void initLabel() { setLabelStyle({.font = getFont(), .size = 40}); }

private:
    int _index;
    std::string _firstLabel;
};

/// The green button without a border.
class ButtonBuyEX : public SkinnableButton {
public:
    static constexpr int WIDTH = 203;

    using SkinnableButton::SkinnableButton;

    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }

protected:
    void initStates() override;
    BitmapFont::Shared getFont() const override { return TextStyle::white(0).font; }
    void initLabel() override;
};

/// An icon button from loaded textures. It is as large as `up`, whatever the size of `back`.
class SmallSquareButton : public Button {
public:
    SmallSquareButton(const Texture& up, const Texture& down, Texture back = {}, const Texture& disabled = {},
                      Texture icon = {})
        : Button(up, down, disabled), _back(std::move(back)), _icon(std::move(icon)) {}

protected:
    void onCreate() override;

private:
    Texture _back;
    Texture _icon;
};

/// A labelled button from loaded textures.
class ButtonSkinTrelliq : public Button {
public:
    ButtonSkinTrelliq(const Texture& up, const Texture& down, const Texture& disabled = {}, std::string label = {},
                      Color color = WHITE, double size = 31)
        : Button(up, down, disabled), _firstLabel(std::move(label)), _style(TextStyle::white(size, color)) {}

protected:
    void onCreate() override;

private:
    std::string _firstLabel;
    TextStyle _style;
};

/// A green button in its border, which can be wired before it has skins.
class TexturizedImproveButton : public TexturizedSprite {
public:
    const Ref<Button>& content() const { return _button; }

protected:
    void onCreate() override;
    void visualize() override;

private:
    Ref<Button> _button;
    Ref<Image> _border;
};

} // namespace qm
