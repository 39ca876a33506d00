#pragma once

#include "platform/display/sprite.hpp"
#include "platform/display/text/vector_text.hpp"
#include "view/widgets/classic/button_skin.hpp"

/// The classic display list's own extended buttons; the touch interface has a `ButtonBuyEX` of its own.
namespace qm::classic {

/// A button of the overlay that takes its template's place, as `ButtonSkin` does, and fades its over skin in and out
/// by 0.3 a frame. A finger hits it a little beside the template, and it stays where it lies among its siblings.
///
/// The template may have the children "border" (flattened into one picture), "skinUp", "skinOver", "skinDown",
/// "skinHit", "skinActive" and "skinDisable", and the VectorText "label". Listen to Events::CLICK.
class ButtonEX : public Sprite, public ISteperWrapper {
public:
    static constexpr std::string_view VERSION = "ButtonSkin-1.0";
    static constexpr double FADE_STEP = 0.3;
    static constexpr double SENSITIVITY = 1.15;

    /// `hitCreat` makes the whole of the template's rectangle take input when it has no disabled skin.
    explicit ButtonEX(Ref<Sprite> skinButton, std::string label = {}, int data = 0, bool hitCreat = false)
        : _skinButton(std::move(skinButton)), _firstLabel(std::move(label)), _data(data), _hitCreat(hitCreat) {}

    bool stateOver() const { return _over; }
    bool stateDown() const { return _down; }
    void setStateOver(bool over);
    void setStateDown(bool down);

    /// Either stops presses, releases and clicks before any later listener hears them.
    bool disable() const override { return _disable; }
    void setDisable(bool disable) override;
    bool block() const { return _block; }
    void setBlock(bool block);
    bool selected() const { return _selected; }
    void setSelected(bool selected);
    double alphaDisable() const { return _alphaDisable; }
    void setAlphaDisable(double alpha);
    /// Freezes the look under hovering.
    bool blockOverOut() const { return _blockOverOut; }
    void setBlockOverOut(bool block) { _blockOverOut = block; }

    std::string label() const { return _label ? _label->text() : std::string(); }
    void setLabel(const std::string& text);

    int data() const override { return _data; }
    DisplayObject& skinUp() const { return *_skinUp; }
    DisplayObject& skinOver() const { return *_skinOver; }
    DisplayObject& skinDown() const { return *_skinDown; }
    Sprite& skinButton() const { return *_skinButton; }
    /// While the over skin is on its way.
    bool fading() const { return _fade.active(); }

    Sprite& view() override { return *this; }
    /// Takes the button off the display, and ends its fade and its listeners.
    void destroy() override { dispose(); }

protected:
    void onCreate() override;
    void onDispose() override;
    virtual void initClickHelper();

    Ref<Sprite> _skinButton;

private:
    bool inert() const { return _disable || _block; }
    void mouseDown(const DisplayEvent& event);
    void mouseUp(const DisplayEvent& event);
    void rollOut(const DisplayEvent& event);
    void rollOver(const DisplayEvent& event);
    void startFade();
    void fadeStep();
    bool pointerIsOver() const;

    std::string _firstLabel;
    int _data;
    bool _hitCreat;
    Ref<DisplayObject> _skinUp, _skinOver, _skinDown, _skinActive, _skinDisable;
    Ref<VectorText> _label;
    Ref<ClickHelper> _clickHelper;
    Token _fade;
    double _alphaDisable = 0.6;
    bool _over = false, _down = false, _disable = false, _block = false, _selected = false, _blockOverOut = false;
};

/// A buy button over the child "btn" of a template that also holds the VectorText "value", the price, and may hold
/// the VectorText "descriptionLabel". The button stands inside the template, which its owner places.
class ButtonBuyEX : public ButtonEX {
public:
    /// `make` throws std::invalid_argument for a template without "btn" or "value", or without "descriptionLabel"
    /// when a description is given.
    ButtonBuyEX(Ref<Sprite> template_, std::string label, int value, std::string description = {}, int data = 0);

    /// The whole figure, in groups of three, never shortened: "1 500 000".
    virtual void setNumericValue(int value);
    int numericValue() const { return _value; }
    /// Of the template, and so of the price too.
    void setVisible(bool visible) override;
    /// Null once the template is gone.
    Sprite* buyTemplate() const { return _template.get(); }
    VectorText& valueField() const { return *_valueField; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    static Ref<Sprite> buttonOf(const Ref<Sprite>& template_);

    Ref<Sprite> _madeWith;  ///< until the button has taken its place in it
    Weak<Sprite> _template; ///< the button's parent
    Ref<VectorText> _valueField;
    std::string _description;
    int _value;
};

/// A `ButtonBuyEX` whose value is a duration in seconds, in its two largest units: "01h 02m".
class ButtonTimeEX : public ButtonBuyEX {
public:
    /// An empty suffix takes the text table's own.
    ButtonTimeEX(Ref<Sprite> template_, std::string label, int seconds, std::string shortDay = {},
                 std::string shortHour = {}, std::string shortMinute = {}, std::string shortSecond = {}, int data = 0);

    void setNumericValue(int seconds) override;

private:
    std::string _day, _hour, _minute, _second;
};

} // namespace qm::classic
