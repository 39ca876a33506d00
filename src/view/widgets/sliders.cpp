/*
 * Sliders for whole counts that keep the thumb, a number box and a text for the maximum in step.
 * `dress` lays the bed and skins; BoxedSlider then makes its own box, while LinkedSlider holds its
 * owner's weakly. Control runs both ways: a change of the value writes the box, and a change of
 * the box sets the value. Each box listener first compares the text with the value, which ends the
 * circle. `showMaximum` may run before there is a text to write to, so its overrides check for
 * one.
 */
#include "view/widgets/sliders.hpp"

#include "game/core/math_ex.hpp"
#include "platform/base/numbers.hpp"

namespace qm {

namespace {

constexpr int GAP = 10;

/// 0 for an empty box.
double numberIn(const TextInput& box) {
    const double number = parseInt(box.text());
    return std::isnan(number) ? 0 : number;
}

} // namespace

void CountSlider::onCreate() {
    TexturizedSlider::onCreate();
    setStep(1);
}

void CountSlider::setMaximum(double maximum) {
    TexturizedSlider::setMaximum(maximum);
    // A page as long as the maximum is what takes a tap on the track all the way.
    setPage(maximum);
    showMaximum();
}

void CountSlider::setRange(double min, double max) {
    setMinimum(min);
    setMaximum(max);
}

void CountSlider::dress(std::string_view bed, Point bedPosition) {
    _background = addChildAt(addImage(bed, bedPosition), 0);
    // A negative x lets the bed stick out on both sides: a bed 500 wide at -4 gives a slider 492
    // wide.
    if (!explicitWidth()) setWidth(_background->width() + 2 * bedPosition.x);

    const auto track = [] { return make<Button>(slicedImage("progress_big_green_ccc")); };
    setMinimumTrack(track());
    setMaximumTrack(track());
    // The track beyond the thumb is there but transparent, so that the bed shows.
    maximumTrack()->setAlpha(0);
    setThumb(skinnedButton("btn_slider_enabled", "btn_slider_pressed", "btn_slider_disabled"));
    showMaximum();
}

void CountSlider::showValueIn(TextInput* box) const {
    if (box) box->setText(numberText(value()));
}

void BoxedSlider::build(Point bedPosition) {
    // Made ahead of `dress`, which ends with `showMaximum` and would find no label to fill.
    _textTotal = addLabel({}, TextStyle::white(30, INK));
    dress("slider_progress_background", bedPosition);

    _inputTextBackground = addImage("slider_num_background");
    place(_inputTextBackground).rightOf(_background, GAP);
    place(_textTotal).rightOf(_inputTextBackground, GAP).centerVertically(_inputTextBackground);

    _textInput = add<TextInput>(TextStyle::white(36, INK).centered());
    _textInput->setRestrict("0-9");
    place(_textInput).cover(_inputTextBackground);
    showValueIn(_textInput.get());

    listen(_textInput, Events::CHANGE, [this] {
        if (_textInput->text() != numberText(value())) textInputChangeHandler();
    });
    // Ahead of the owner's listeners, which may read the box.
    listen(
        this, Events::CHANGE, [this] { showValueIn(_textInput.get()); }, 1);
}

void BoxedSlider::textInputChangeHandler() {
    setValue(numberIn(*_textInput));
    // Needed even when the value stays and raises no change: "007" typed over a 7 turns back into
    // "7".
    showValueIn(_textInput.get());
}

void MobileSlider::onCreate() {
    BoxedSlider::onCreate();
    setPivot(BACKGROUND_OFFSET, 0);
}

void MobileSlider::visualize() {
    build({BACKGROUND_OFFSET, 0});
    // The listener from `build` has the higher priority, so the box is already rewritten when
    // VALUE_CHANGE goes out, and `current` gives the new number.
    listen(this, Events::CHANGE, &MobileSlider::ChangeHandler);
}

int MobileSlider::current() const {
    // Before the build there is no box, and the value stands in for it.
    return toInt(_textInput ? numberIn(*_textInput) : value());
}

void MobileSlider::setCurrent(int count) {
    setValue(count);
    showValueIn(_textInput.get());
}

void MobileSlider::setInputLabel(std::string text) {
    if (_textInput) _textInput->setText(std::move(text));
}

void MobileSlider::setTotalLabel(double total) {
    if (_textTotal) _textTotal->setText("/" + MathEX::numberToString(total));
}

void MobileSlider::textInputChangeHandler() {
    // The box may be empty while the value is 0, so that a number can be typed into it.
    const double typed = numberIn(*_textInput);
    // In a range of 0 to 50, a typed 80 becomes 50.
    if (typed != value()) setCurrentAndDispatch(toInt(clampTo(typed, minimum(), maximum())));
}

void MobileSlider::setCurrentAndDispatch(int count) {
    const double former = value();
    setCurrent(count);
    // With the value already at 50, a typed 80 changes nothing, yet the owner still hears that a
    // number was typed.
    if (value() == former) raise(VALUE_CHANGE); // otherwise the change has raised it
}

void SimpleMobileSlider::visualize() {
    build({BACKGROUND_OFFSET, 0});
    addElements();
}

void SimpleMobileSlider::showMaximum() {
    if (_textTotal) _textTotal->setText(MathEX::numberToString(maximum(), false));
}

void LinkedSlider::build(std::string_view bed, double width) {
    // The size comes before `dress`, which would otherwise take the width from the bed.
    setSize(width, 56);
    dress(bed, {-4, -2});
    setValue(minimum());
    showValueIn(textInput());
    listen(
        this, Events::CHANGE, [this] { showValueIn(textInput()); }, 1);
}

void LinkedSlider::setTextInput(const Ref<TextInput>& box) {
    // The former box must stop driving this slider. The new one gets the value before it is
    // listened to, so that this write does not count as typing.
    unlisten(textInput(), Events::CHANGE, &LinkedSlider::onTyped);
    _textInput = box;
    showValueIn(box.get());
    if (box) listen(box, Events::CHANGE, &LinkedSlider::onTyped);
}

void LinkedSlider::onTyped() {
    const auto& text = textInput()->text();
    // An empty box parses to NaN and is ignored here, where `numberIn` would make it 0.
    if (const double number = parseInt(text); !std::isnan(number) && text != numberText(value())) takeTyped(number);
}

void LongMobileSlider::visualize() {
    build("market_slider_back", 712);
}

void LongMobileSlider::setTextMaximum(const Ref<TextBlock>& field) {
    _textMaximum = field;
    showMaximum();
}

void LongMobileSlider::showMaximum() {
    if (auto* field = textMaximum()) field->setText(numberText(maximum()));
}

void SmallMobileSlider::setTextMaximum(const Ref<Label>& label) {
    _textMaximum = label;
    showMaximum();
}

void SmallMobileSlider::showMaximum() {
    if (auto* label = textMaximum()) label->setText(MathEX::numberToString(maximum(), false));
}

void SmallMobileSlider::takeTyped(double number) {
    setValue(number);
    showValueIn(textInput());
}

} // namespace qm
