#pragma once

#include "platform/display/text/vector_text.hpp"
#include "platform/runtime/timer.hpp"
#include "view/widgets/classic/steper_wrapper.hpp"

#include <cstdint>
#include <optional>

namespace qm {

/// A container whose whole area, as it stands when `fill` is called, takes pointer and wheel input.
class FillSprite : public Sprite {
protected:
    void fill();
};

/// A stepper of the overlay over a template with two scroll buttons: the left one steps the page down, the right one
/// up, between a minimum and a maximum, without wrapping. It takes the template's place. Every change raises CHANGE on
/// it; a press on a button that steps raises it twice, one at a limit once. Values outside the range are taken as
/// they are. The owner calls `finalize`, and then takes it off the display.
class BaseStepperEX : public FillSprite {
public:
    static constexpr LocalEvent<> CHANGE{"EventEX_CHANGE"};

    /// Without a kind, or with one whose buttons are no `ISteperWrapper`, the buttons are `ButtonSkin`s.
    BaseStepperEX(Ref<Sprite> template_, std::uint32_t currentPage, std::uint32_t minPage, std::uint32_t maxPage,
                  std::string leftScrollTemplateLabel = "leftScroll",
                  std::string rightScrollTemplateLabel = "rightScroll", SteperButtonKind scrollButtonsWrapper = {})
        : _template(std::move(template_)),
          _btnScrollLeftlTemplateLabel(std::move(leftScrollTemplateLabel)),
          _btnScrollRightTemplateLabel(std::move(rightScrollTemplateLabel)),
          _scrollButtonsWrapper(std::move(scrollButtonsWrapper)),
          _currentPage(currentPage),
          _min(minPage),
          _max(maxPage) {}

    /// The setters raise nothing, and refresh the buttons.
    std::uint32_t currentPage() const { return _currentPage; }
    virtual void setCurrentPage(std::uint32_t page);
    std::uint32_t minPage() const { return _min; }
    void setMinPage(std::uint32_t page);
    std::uint32_t maxPage() const { return _max; }
    virtual void setMaxPage(std::uint32_t page);
    virtual void update(std::uint32_t currentPage, std::uint32_t maxPage);

    /// Null after `finalize`.
    ISteperWrapper* btnScrollLeft() const { return wrapperOf(_btnScrollLeft); }
    ISteperWrapper* btnScrollRight() const { return wrapperOf(_btnScrollRight); }

    /// Ends every listener on the buttons and on the stepper, and every timer, and lets go of the parts. The buttons
    /// stay where they are.
    virtual void finalize();

protected:
    void onCreate() override;

    /// Made before the buttons; a subclass calls its base's first.
    virtual void prepare() {}
    virtual void initialize(const Ref<Sprite>& template_);
    /// The buttons' states, and whatever else follows the page.
    virtual void refresh() { udpateScrollButtons(); }
    virtual void udpateScrollButtons();
    virtual Ref<Sprite> btnScrollLeftFromTemplate(Sprite& template_);
    virtual Ref<Sprite> btnScrollRightFromTemplate(Sprite& template_);
    virtual void scrollLeft();
    virtual void scrollRight();
    virtual void scrollPage(std::uint32_t page);
    /// Detach and attach the stepper's listeners on its buttons and itself.
    virtual void sleepScrollButtons() { _input.clear(); }
    virtual void wakeUpScrollButtons();

    static ISteperWrapper* wrapperOf(const Ref<Sprite>& button) { return dynamic_cast<ISteperWrapper*>(button.get()); }

    Ref<Sprite> _template;
    Ref<Sprite> _btnScrollLeft, _btnScrollRight;
    std::string _btnScrollLeftlTemplateLabel, _btnScrollRightTemplateLabel;
    SteperButtonKind _scrollButtonsWrapper;
    std::uint32_t _currentPage, _min, _max;
    /// The listeners that `sleepScrollButtons` ends.
    Scope _input;

private:
    Ref<Sprite> buttonFrom(Sprite& template_, const std::string& name);
};

/// Steps by the pointer wheel too, once `setMouseScrolledEnable(true)`: away from the player down, else up.
class WhellSteperEX : public BaseStepperEX {
public:
    using BaseStepperEX::BaseStepperEX;

    bool mouseScrolledEnable() const { return _mouseScrolledEnable; }
    void setMouseScrolledEnable(bool enable) { _mouseScrolledEnable = enable; }

protected:
    void wakeUpScrollButtons() override;

private:
    bool _mouseScrolledEnable = false;
};

/// A button held down steps again: after BUTTON_DOWN_TIME_OUT, and then every PULSE_SPEED, until it is let go or the
/// page reaches its limit.
class TimerStepperEX : public WhellSteperEX {
public:
    static constexpr Milliseconds BUTTON_DOWN_TIME_OUT{300};
    static constexpr Milliseconds PULSE_SPEED{200};

    using WhellSteperEX::WhellSteperEX;

    bool holding() const { return _holdTimer && (_holdTimer->running() || _pulseTimer->running()); }
    void finalize() override;

protected:
    void prepare() override;
    void udpateScrollButtons() override;
    void wakeUpScrollButtons() override;
    virtual void startTimeOut(bool (TimerStepperEX::*step)());
    virtual void endTimeOut();
    /// Each takes one step, and tells whether another is possible.
    virtual bool incrementStep();
    virtual bool decrementStep();

private:
    void pulse();

    std::optional<Timer> _holdTimer, _pulseTimer;
    bool (TimerStepperEX::*_step)() = nullptr;
};

/// Shows "page/maximum": in one field, the slash and the maximum in white bold; or the page and the slash in one and
/// the maximum in another, the pair centred over the template's child "bg". Each step clicks.
class NumericStepperEX : public TimerStepperEX {
public:
    NumericStepperEX(Ref<Sprite> template_, std::uint32_t currentPage, std::uint32_t minPage, std::uint32_t maxPage,
                     std::string leftScrollTemplateLabel = "btnLeft", std::string rightScrollTemplateLabel = "btnRight",
                     std::string textTemplateLabel = "labelText", std::string textTemplateLabel2 = "labelText2",
                     SteperButtonKind scrollButtonsWrapper = {})
        : TimerStepperEX(std::move(template_), currentPage, minPage, maxPage, std::move(leftScrollTemplateLabel),
                         std::move(rightScrollTemplateLabel), std::move(scrollButtonsWrapper)),
          _txtLabelTemplateLabel(std::move(textTemplateLabel)),
          _txtLabelTemplateLabel2(std::move(textTemplateLabel2)) {}

    static constexpr int LABEL_SPACING = 7;
    static constexpr int LABEL_MIN_WIDTH = 20;

    void setCurrentPage(std::uint32_t page) override;
    void setMaxPage(std::uint32_t page) override;
    void update(std::uint32_t currentPage, std::uint32_t maxPage) override;
    void finalize() override;

    /// Null after `finalize`; the first is not on the display when the template has none.
    VectorText* txtLabel() const { return _txtLabel.get(); }
    VectorText* txtLabel2() const { return _txtLabel2.get(); }

protected:
    void prepare() override;
    void refresh() override;
    void scrollPage(std::uint32_t page) override;
    virtual void txtLabelFromTemplate(Sprite& template_);
    virtual void updateLabelText();

private:
    std::string _txtLabelTemplateLabel, _txtLabelTemplateLabel2;
    Ref<VectorText> _txtLabel, _txtLabel2;
};

} // namespace qm
