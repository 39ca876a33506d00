#pragma once

#include "platform/display/sprite.hpp"
#include "platform/display/text/vector_text.hpp"
#include "view/widgets/classic/steper_wrapper.hpp"

namespace qm {

/// What setting the over and the down state shows, alike in every classic button. Each tells whether it changed.
namespace ButtonLook {
bool showOver(bool& state, bool over, DisplayObject& skinOver);
bool showDown(bool& state, bool down, DisplayObject& skinDown, DisplayObject& skinOver);
} // namespace ButtonLook

/// Makes a button of the overlay from a template, and takes its place in the parent. Listen to Events::CLICK.
///
/// The template may have any of the children "skinUp", "skinOver", "skinDown", "skinActive", "skinDisable",
/// "skinBackground" and "texture", and the VectorTexts "label" and "disableLabel".
class ButtonSkin : public Sprite, public ISteperWrapper {
public:
    static constexpr std::string_view VERSION = "ButtonSkin-1.0";

    /// `data` is the user's own tag. `hitCreat` makes the whole of the template's rectangle take input.
    explicit ButtonSkin(Ref<Sprite> skinButton, std::string label = {}, int data = 0, bool hitCreat = false,
                        double letterSpacing = 0, bool bold = true)
        : _skinButton(std::move(skinButton)),
          _firstLabel(std::move(label)),
          _data(data),
          _hitCreat(hitCreat),
          _letterSpacing(letterSpacing),
          _bold(bold) {}

    bool stateOver() const { return _over; }
    bool stateDown() const { return _down; }
    bool selected() const { return _selected; }
    void setStateOver(bool over);
    void setStateDown(bool down);
    void setSelected(bool selected);

    /// Either swallows presses and clicks before any other listener hears them.
    bool disable() const override { return _disable; }
    bool block() const { return _block; }
    void setDisable(bool disable) override;
    void setBlock(bool block);
    double alphaDisable() const { return _alphaDisable; }
    void setAlphaDisable(double alpha);

    /// They freeze the look under hovering, and under pressing.
    bool blockOverOut() const { return _blockOverOut; }
    void setBlockOverOut(bool block) { _blockOverOut = block; }
    void setBlockUpDown(bool block) { _blockUpDown = block; }

    std::string label() const { return _label ? _label->text() : std::string(); }
    void setLabel(const std::string& text);
    void setLabelLetterSpacing(double spacing);
    void setLabelColor(Color color, std::optional<Color> shadow = {}, double strength = 1);

    int data() const override { return _data; }
    Sprite& view() override { return *this; }
    DisplayObject& texture() const { return *_texture; }
    DisplayObject& skinUp() const { return *_skinUp; }
    DisplayObject& skinDown() const { return *_skinDown; }
    VectorText* textField() const { return _label.get(); }
    Sprite& skinButton() const { return *_skinButton; }

    void destroy() override { dispose(); }

protected:
    void onCreate() override;
    void rollOut(const DisplayEvent& event);

    Ref<Sprite> _skinButton;
    Ref<DisplayObject> _texture, _skinUp, _skinDown;
    Ref<DisplayObject> _skinDisable; ///< without one the whole button fades
    Ref<VectorText> _label;

private:
    void prepareDisabledSkin();
    void mouseDown(const DisplayEvent& event);
    void mouseUp(const DisplayEvent& event);
    void rollOver(const DisplayEvent& event);
    bool inert() const { return _disable || _block; }

    std::string _firstLabel;
    int _data;
    bool _hitCreat;
    double _letterSpacing;
    bool _bold;

    Ref<DisplayObject> _skinOver, _skinActive, _skinBackground;
    Ref<VectorText> _disableLabel;
    double _alphaDisable = 0.6;
    bool _over = false, _down = false, _selected = false;
    bool _disable = false, _block = false, _blockOverOut = false, _blockUpDown = false;
};

/// Widens the area in which a finger hits its target, and more so while it is pressed.
class ClickHelper : public Object {
public:
    /// Paints the areas of helpers made from then on, for tuning them.
    static inline bool buttonsTestMode = false;

    /// What the target reports as its size.
    enum class Measure {
        OWN,    ///< a size of its own, which its areas do not change
        BOUNDS, ///< its drawing's bounds, which grow by the idle area once that lies among its children
    };

    /// With `needSendToTop` the pressed target lies over its siblings, so that they cannot take the release.
    explicit ClickHelper(Weak<Sprite> target, double sensitivity = 1.3, bool needSendToTop = true,
                         Measure measure = Measure::OWN)
        : _target(std::move(target)), _sensitivity(sensitivity), _needSendToTop(needSendToTop), _measure(measure) {}

    /// After the target has changed its size.
    void update(double sensitivity = 1.3);
    void destroy() { dispose(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    /// `base` scaled, centred on the target.
    Rect areaOf(Size base, double scale) const;
    void showArea(bool pressed);
    void press();
    void release();

    Weak<Sprite> _target;
    double _sensitivity;
    bool _needSendToTop;
    Measure _measure;
    Size _size;
    Size _pressedBase; ///< what the pressed area is measured on
    Ref<Quad> _testPaint;
    int _index = -1;
};

/// The button for fingers. It reports its template's size, whatever area takes the touches.
class ButtonSkinIPhone : public ButtonSkin {
public:
    explicit ButtonSkinIPhone(Ref<Sprite> skinButton, std::string label = {}, int data = 0, double sensitivity = 1.3,
                              double letterSpacing = 0, bool bold = true, bool needSendToTop = true)
        : ButtonSkin(std::move(skinButton), std::move(label), data, false, letterSpacing, bold),
          _sensitivity(sensitivity),
          _needSendToTop(needSendToTop) {}

    double width() const override { return _size.width; }
    double height() const override { return _size.height; }
    /// Measures the template again.
    void update();
    /// A side that is not above 0 stays.
    void setBtnSize(double width = 0, double height = 0);
    void setLabelPosition(double x, double y, double width = -1, double height = -1);

protected:
    void onCreate() override;
    void onDispose() override;

private:
    double _sensitivity;
    bool _needSendToTop;
    Size _size;
    Ref<ClickHelper> _clickHelper;
};

} // namespace qm
