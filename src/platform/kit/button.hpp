#pragma once

#include "platform/kit/control.hpp"

#include <array>

namespace qm {

/// A state without a skin, icon or style of its own takes that of SELECTED (if it is a selected one), then that of its
/// unselected twin, then that of UP.
enum class ButtonState { UP, HOVER, DOWN, DISABLED, SELECTED, SELECTED_HOVER, SELECTED_DOWN, SELECTED_DISABLED };

enum class IconPosition { LEFT, RIGHT, TOP, BOTTOM };

/// A skin with a label and an icon on it. It raises Events::TRIGGERED when a press ends over it, and Events::CHANGE
/// when its selection changes. It is as large as its UP skin, or as its content if that needs more; a label that does
/// not fit an explicit or maximum width is cut. A child added at index 0 stays behind the skins.
class Button : public Control {
public:
    Button() = default;
    /// Each is a texture or a display object.
    explicit Button(Skin up, Skin down = {}, Skin disabled = {});

    DisplayObject* skin(ButtonState state = ButtonState::UP) const { return _skins[slot(state)].object.get(); }
    void setSkin(ButtonState state, Skin skin);
    void setSkins(Skin up, Skin down = {}, Skin disabled = {});

    /// Icons are not stretched.
    DisplayObject* icon(ButtonState state = ButtonState::UP) const { return _icons[slot(state)].object.get(); }
    void setIcon(Skin icon) { setIcon(ButtonState::UP, std::move(icon)); }
    void setIcon(ButtonState state, Skin icon);

    const std::string& label() const { return _label; }
    virtual void setLabel(std::string label) { change(_label, std::move(label)); }
    void setLabelStyle(TextStyle style) { setLabelStyle(ButtonState::UP, std::move(style)); }
    void setLabelStyle(ButtonState state, TextStyle style) { change(_labelStyles[slot(state)], std::move(style)); }
    /// The label as it is drawn, after a validation; null without a label or a style for it.
    const BitmapText* labelRenderer();

    void setIconPosition(IconPosition position) { change(_iconPosition, position); }
    void setGap(double gap) { change(_gap, gap); }
    void setPadding(Padding padding) { change(_padding, padding); }
    /// Of the icon and the label together; centred at first.
    void setHorizontalAlign(HorizontalAlign align) { change(_horizontalAlign, align); }
    void setVerticalAlign(VerticalAlign align) { change(_verticalAlign, align); }
    void setLabelOffset(Point offset) { change(_labelOffset, offset); }
    /// Keeps the label at least `margin` from the left and right sides of the button as its UP skin or its set width
    /// makes it: a longer label is drawn smaller, down to `smallest` of its style's size, and beyond that the button
    /// widens by as much. None at first.
    void setLabelMargin(double margin, double smallest = 1) {
        change(_labelMargin, margin);
        change(_smallestLabel, smallest);
    }
    void setIconOffset(Point offset) { change(_iconOffset, offset); }

    ButtonState state() const;
    bool isSelected() const { return _selected; }
    virtual void setSelected(bool selected);
    /// Whether a tap flips the selection, just after TRIGGERED.
    bool isToggle() const { return _toggle; }
    void setToggle(bool toggle) { _toggle = toggle; }
    /// Stays DOWN while the press wanders off, as a thumb does.
    void setKeepsDown(bool keep) { _keepsDown = keep; }

    void setEnabled(bool enabled) override;
    std::optional<Cursor> cursor() const override;

protected:
    void onCreate() override;
    void onDispose() override;
    void onRemovedFromStage() override;
    Size measure() const override;
    void refresh() override;
    /// What a tap does.
    virtual void trigger();
    /// Forgets a press in progress, so that its end is no tap.
    void cancelPress();
    /// The child that holds the skins, the label and the icons.
    const Sprite& face() const { return *_face; }

private:
    template <class T>
    using ByState = std::array<T, 8>;

    static std::size_t slot(ButtonState state) { return static_cast<std::size_t>(state); }
    template <class T>
    const T& current(const ByState<T>& values) const;
    void store(ByState<Skin>& pictures, ButtonState state, Skin picture);
    void onTouch(const TouchEvent& event);
    Axis contentAxis() const;
    /// Gives the label its text and style, and returns the size of label and icon together.
    Size fitContent() const;

    ByState<Skin> _skins;
    ByState<Skin> _icons;
    ByState<std::optional<TextStyle>> _labelStyles;
    Ref<Sprite> _face = make<Sprite>();
    Ref<BitmapText> _text = _face->add<BitmapText>();
    std::string _label;
    IconPosition _iconPosition = IconPosition::LEFT;
    HorizontalAlign _horizontalAlign = HorizontalAlign::CENTER;
    VerticalAlign _verticalAlign = VerticalAlign::CENTER;
    Padding _padding;
    double _gap = 0;
    Point _labelOffset;
    Point _iconOffset;
    double _labelMargin = 0;
    double _smallestLabel = 1;
    ButtonState _touchState = ButtonState::UP;
    std::optional<int> _touchId;
    bool _selected = false;
    bool _toggle = false;
    bool _keepsDown = false;
};

} // namespace qm
