/*
 * Steps a page number between two limits by button, by wheel and by holding a button down, and can
 * show it as text. Creation runs prepare, wraps the template and its buttons, refreshes what shows
 * the page, and attaches the listeners last. A press goes to scrollLeft or scrollRight, which test
 * the limit, then to scrollPage, which stores the page and raises CHANGE; udpateScrollButtons then
 * sets the buttons' states. The subclasses extend these virtual steps and share the page, the
 * limits and the _input scope. After finalize the parts are null and the setters just store
 * numbers.
 */
#include "view/widgets/classic/steppers.hpp"

#include "game/services/sound/sound_data.hpp"
#include "platform/base/numbers.hpp"
#include "view/graphics/wrap_template.hpp"
#include "view/widgets/classic/button_skin.hpp"

namespace qm {

namespace {

/// Listeners of the stepper on its buttons come before the buttons' own, so that a disabled button that stops a
/// press does not keep it from the stepper, which tests its bounds itself.
constexpr int BEFORE_THE_BUTTON = 1;

Ref<Sprite> makeButtonSkin(Ref<Sprite> clip) {
    return make<ButtonSkin>(std::move(clip));
}

} // namespace

void FillSprite::fill() {
    // Measured before the quad goes in. The quad lies at index 0, under the other children, so
    // that the buttons still get their own presses.
    const Rect area = localBounds();
    addChildAt(make<Quad>(area.width, area.height, BLACK), 0)->setPosition(area.origin());
    childAt(0)->setAlpha(0);
}

void BaseStepperEX::onCreate() {
    FillSprite::onCreate();
    prepare();
    if (_scrollButtonsWrapper) {
        // A throwaway sprite shows what the wrapper makes before it is given a template button. A
        // result that is no ISteperWrapper could not be disabled by the stepper, so such a wrapper
        // gives way to ButtonSkin.
        const auto probe = _scrollButtonsWrapper(make<Sprite>());
        if (!wrapperOf(probe)) _scrollButtonsWrapper = nullptr;
        if (probe) probe->dispose();
    }
    if (!_scrollButtonsWrapper) _scrollButtonsWrapper = makeButtonSkin;
    initialize(_template);
    refresh();
    fill();
    wakeUpScrollButtons();
}

void BaseStepperEX::initialize(const Ref<Sprite>& template_) {
    wrapTemplate(ref(this), template_);
    _btnScrollLeft = btnScrollLeftFromTemplate(*template_);
    _btnScrollRight = btnScrollRightFromTemplate(*template_);
}

Ref<Sprite> BaseStepperEX::buttonFrom(Sprite& template_, const std::string& name) {
    if (const auto clip = template_.child<Sprite>(name)) return _scrollButtonsWrapper(clip);
    // A stand-in that nobody can press, since it is on no display.
    return _scrollButtonsWrapper(make<Sprite>());
}

Ref<Sprite> BaseStepperEX::btnScrollLeftFromTemplate(Sprite& template_) {
    return buttonFrom(template_, _btnScrollLeftlTemplateLabel);
}

Ref<Sprite> BaseStepperEX::btnScrollRightFromTemplate(Sprite& template_) {
    return buttonFrom(template_, _btnScrollRightTemplateLabel);
}

void BaseStepperEX::wakeUpScrollButtons() {
    // Clearing first lets this run again without doubling the listeners. An override has to call
    // this version before it adds its own, or they would be cleared here.
    _input.clear();
    if (!_btnScrollLeft) return;
    _btnScrollLeft->on(
        _input, Events::MOUSE_DOWN,
        [this] {
            scrollLeft();
            raise(CHANGE);
        },
        BEFORE_THE_BUTTON);
    _btnScrollRight->on(
        _input, Events::MOUSE_DOWN,
        [this] {
            scrollRight();
            raise(CHANGE);
        },
        BEFORE_THE_BUTTON);
}

void BaseStepperEX::udpateScrollButtons() {
    // The tests are not for equality, because a page outside the range is accepted: with a maximum
    // of 5, page 7 disables the right button and can still step down to 6.
    if (auto* right = btnScrollRight()) right->setDisable(_currentPage >= _max);
    if (auto* left = btnScrollLeft()) left->setDisable(_currentPage <= _min);
}

void BaseStepperEX::scrollLeft() {
    // The page is unsigned, so this test also keeps a step down from 0 from wrapping to
    // 4294967295.
    if (_currentPage > _min) scrollPage(_currentPage - 1);
    udpateScrollButtons();
}

void BaseStepperEX::scrollRight() {
    if (_currentPage < _max) scrollPage(_currentPage + 1);
    udpateScrollButtons();
}

void BaseStepperEX::scrollPage(std::uint32_t page) {
    _currentPage = page;
    raise(CHANGE);
}

void BaseStepperEX::setCurrentPage(std::uint32_t page) {
    _currentPage = page;
    udpateScrollButtons();
}

void BaseStepperEX::setMinPage(std::uint32_t page) {
    _min = page;
    udpateScrollButtons();
}

void BaseStepperEX::setMaxPage(std::uint32_t page) {
    _max = page;
    udpateScrollButtons();
}

void BaseStepperEX::update(std::uint32_t currentPage, std::uint32_t maxPage) {
    _currentPage = currentPage;
    _max = maxPage;
    udpateScrollButtons();
}

void BaseStepperEX::finalize() {
    _input.clear();
    _btnScrollLeft.reset();
    _btnScrollRight.reset();
    _scrollButtonsWrapper = nullptr;
    _template.reset();
    _btnScrollLeftlTemplateLabel.clear();
    _btnScrollRightTemplateLabel.clear();
}

void WhellSteperEX::wakeUpScrollButtons() {
    BaseStepperEX::wakeUpScrollButtons();
    if (!_btnScrollLeft) return;
    on(_input, Events::SCROLL, [this](const WheelInput& wheel) {
        if (!_mouseScrolledEnable) return;
        wheel.notches > 0 ? scrollLeft() : scrollRight();
        raise(CHANGE);
    });
}

void TimerStepperEX::prepare() {
    WhellSteperEX::prepare();
    _holdTimer.emplace(scope(), BUTTON_DOWN_TIME_OUT, Timer::ONCE, [this] { _pulseTimer->restart(); });
    _pulseTimer.emplace(scope(), PULSE_SPEED, Timer::REPEAT, [this] { pulse(); });
}

void TimerStepperEX::wakeUpScrollButtons() {
    WhellSteperEX::wakeUpScrollButtons();
    if (!_btnScrollLeft) return;
    const auto ending = [this] { endTimeOut(); };
    // At the default priority these come after the base's listener, which has taken the first
    // step. If that step reached the limit, the button is disabled by now and can stop the press
    // before a hold begins.
    _btnScrollLeft->on(_input, Events::MOUSE_DOWN, [this] { startTimeOut(&TimerStepperEX::decrementStep); });
    _btnScrollRight->on(_input, Events::MOUSE_DOWN, [this] { startTimeOut(&TimerStepperEX::incrementStep); });
    for (Sprite* button : {_btnScrollLeft.get(), _btnScrollRight.get()}) {
        button->on(_input, Events::MOUSE_UP, ending, BEFORE_THE_BUTTON);
        button->on(_input, Events::RELEASE_OUTSIDE, ending, BEFORE_THE_BUTTON);
        button->on(_input, Events::ROLL_OUT, ending, BEFORE_THE_BUTTON);
    }
}

void TimerStepperEX::udpateScrollButtons() {
    WhellSteperEX::udpateScrollButtons();
    const auto* left = btnScrollLeft();
    const auto* right = btnScrollRight();
    // Either button ends the hold, whichever is pressed. A step up from the minimum is not cut
    // short by this, since the left button was enabled just above: with a minimum of 1 and page 2,
    // its test is 2 <= 1.
    if ((left && left->disable()) || (right && right->disable())) endTimeOut();
}

void TimerStepperEX::startTimeOut(bool (TimerStepperEX::*step)()) {
    if (!_holdTimer) return;
    _step = step;
    // A pulse still running from an earlier hold would step in the new direction before the wait
    // is over.
    _pulseTimer->stop();
    _holdTimer->restart();
}

void TimerStepperEX::endTimeOut() {
    if (!_holdTimer) return;
    _holdTimer->stop();
    _pulseTimer->stop();
    _step = nullptr;
}

// The press took the first step; each pulse of a held button takes one more.
void TimerStepperEX::pulse() {
    if (!_step) return endTimeOut();
    // A step onto the limit has already ended the hold through udpateScrollButtons, which clears
    // _step during this call; ending it again changes nothing.
    if (!(this->*_step)()) endTimeOut();
    raise(CHANGE);
}

bool TimerStepperEX::incrementStep() {
    scrollRight();
    return _currentPage < _max;
}

bool TimerStepperEX::decrementStep() {
    scrollLeft();
    return _currentPage > _min;
}

void TimerStepperEX::finalize() {
    endTimeOut();
    _holdTimer.reset();
    _pulseTimer.reset();
    WhellSteperEX::finalize();
}

void NumericStepperEX::prepare() {
    TimerStepperEX::prepare();
    txtLabelFromTemplate(*_template);
}

void NumericStepperEX::txtLabelFromTemplate(Sprite& template_) {
    const auto bold = [](VectorText& field) {
        auto style = field.style();
        style.bold = true;
        field.setStyle(std::move(style));
    };
    _txtLabel = template_.child<VectorText>(_txtLabelTemplateLabel);
    if (_txtLabel) {
        bold(*_txtLabel);
    } else {
        _txtLabel = make<VectorText>(100, 20);
    }
    _txtLabel2 = template_.child<VectorText>(_txtLabelTemplateLabel2);
    if (_txtLabel2) bold(*_txtLabel2);
}

void NumericStepperEX::refresh() {
    TimerStepperEX::refresh();
    updateLabelText();
}

void NumericStepperEX::scrollPage(std::uint32_t page) {
    SoundData::playSound("main_click");
    // Stored and shown before the base raises CHANGE, so that a listener finds the label up to
    // date.
    _currentPage = page;
    updateLabelText();
    TimerStepperEX::scrollPage(page);
}

void NumericStepperEX::setCurrentPage(std::uint32_t page) {
    TimerStepperEX::setCurrentPage(page);
    updateLabelText();
}

void NumericStepperEX::setMaxPage(std::uint32_t page) {
    TimerStepperEX::setMaxPage(page);
    updateLabelText();
}

void NumericStepperEX::update(std::uint32_t currentPage, std::uint32_t maxPage) {
    TimerStepperEX::update(currentPage, maxPage);
    updateLabelText();
}

void NumericStepperEX::updateLabelText() {
    if (!_txtLabel) return;
    const std::string page = std::to_string(_currentPage);
    const std::string max = std::to_string(_max);
    if (!_txtLabel2) {
        _txtLabel->setText(page + "/" + max);
        // Page 3 of 12 gives "3/12" and the range 1 to 4, which covers "/12" and leaves the page
        // number in the field's own style.
        _txtLabel->setFormat(page.size(), page.size() + 1 + max.size(), {.color = 0xFFFFFF, .bold = true});
        return;
    }
    _txtLabel->setText(page + "/");
    _txtLabel2->setText(max);
    // With text widths of 10 and 20, first is 20, the minimum, and second is 27. Over a "bg" at x
    // 52 that is 200 wide, left is 52 + (200 - 20 - 27 + 7) / 2 = 132, and the second field starts
    // at 132 + 20 - 7 = 145, overlapping the first by the spacing.
    const int first = std::max(toInt(_txtLabel->textSize().width) + LABEL_SPACING, LABEL_MIN_WIDTH);
    const int second = toInt(_txtLabel2->textSize().width) + LABEL_SPACING;
    _txtLabel->setWidth(first);
    _txtLabel2->setWidth(second);
    const auto* bg = _template ? _template->child("bg").get() : nullptr;
    const double left = bg ? bg->x() + toInt((bg->width() - first - second + LABEL_SPACING) / 2) : _txtLabel->x();
    _txtLabel->setX(left);
    _txtLabel2->setX(left + first - LABEL_SPACING);
}

void NumericStepperEX::finalize() {
    TimerStepperEX::finalize();
    _txtLabelTemplateLabel.clear();
    _txtLabelTemplateLabel2.clear();
    _txtLabel.reset();
    _txtLabel2.reset();
}

} // namespace qm
