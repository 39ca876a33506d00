/*
 * Draws progress in three ways: as a line with a text, as a bar with two fills, and as a round
 * shade. The line stores its values in `update` and draws them in `show`, so it can be updated
 * before `visualize` has made its parts. The round one paints a fresh bitmap at each update and
 * swaps it into one image.
 */
#include "view/widgets/progress_bars.hpp"

#include "platform/base/numbers.hpp"

namespace qm {

void TimeProgressLine::visualize() {
    _back = addSliced("time_progress_back", {{}, _size.value_or(guiTexture("time_progress_back").size())});
    _track = add<View>();
    _line =
        _track->addSliced("time_progress_line_ccc", {{LINE_OFFSET, 0}, guiTexture("time_progress_line_ccc").size()});
    place(_line).centerVertically(_back);
    const auto style = TextStyle::of("titles_white", 34).rightAligned().boxed(_back->width() - 2 * TITLE_OFFSET);
    _label = addLabel({}, style, {TITLE_OFFSET, 0});
    show(0);
}

void TimeProgressLine::onRemovedFromStage() {
    discard(_back);
    discard(_line);
    discard(_track);
    discard(_label);
    TexturizedSprite::onRemovedFromStage();
}

void TimeProgressLine::update(int progress, std::string text, int maxValue, bool quickly, bool reverse) {
    _reverse = reverse;
    _labelText = std::move(text);
    // The maximum goes first, as the progress is clamped to it. It starts at 0 and takes no
    // negative value, so the bounds cannot cross.
    if (maxValue >= 0) _maxValue = maxValue;
    _currentValue = std::clamp(progress, 0, _maxValue);
    if (_line) show(quickly ? 0 : MOVE_DELAY);
}

void TimeProgressLine::show(double seconds) {
    const double share = _maxValue > 0 ? double(_currentValue) / _maxValue : 0;
    // Mirroring turns the track about its origin, so it also moves right by the back's width. On a
    // back 300 wide the line then starts at 296.5 and grows leftwards, 293 long when full.
    _track->setScaleX(_reverse ? -1 : 1);
    _track->setX(_reverse ? _back->width() : 0);
    tween(_line, seconds, {.width = share * (_back->width() - 2 * LINE_OFFSET), .ease = Ease::LINEAR});
    _label->setText(_labelText);
    place(_label).centerVertically(_back, 1);
}

void DoubleMiniProgressBar::onCreate() {
    TexturizedProgressBar::onCreate();
    setPadding(Padding::all(3.55));
}

void DoubleMiniProgressBar::visualize() {
    setBackgroundSkin(slicedImage("small_progress_bar_background_0"));
    setFillSkin(slicedImage("progress_small_green_ccc"));
    setFillSecondSkin(slicedImage("progress_small_dark_green_ccc"));
}

double DoubleMiniProgressBar::secondValue() const {
    return clampTo(_secondValue, minimum(), maximum());
}

void DoubleMiniProgressBar::setFillSecondSkin(Ref<DisplayObject> skin) {
    replacePart(_fillSecondSkin, std::move(skin), fillSkin());
    invalidate();
}

void DoubleMiniProgressBar::refresh() {
    TexturizedProgressBar::refresh();
    Skin(_fillSecondSkin).cover(fillArea(secondValue()));
}

void CircularProgressBar::onCreate() {
    _renderLayer = _progressHolder->addImage(Texture::fromBitmap(Bitmap(SIDE, SIDE)));
}

void CircularProgressBar::update(double percent, std::string text) {
    constexpr Rgba SHADE = Rgba::fromRgb(BLACK, 153);
    // The render layer is gone once `onDispose` has run.
    if (disposed()) return;

    // At 0.25 done, 270 degrees are left and the pie starts at 90. Rounding down lets 0.999 leave
    // 0, which paints nothing.
    const double degreesLeft = std::floor(360 - 360 * clampTo(percent, 0, 1));
    Bitmap shade(SIDE, SIDE);
    if (degreesLeft > 0)
        shade.fillPie(shade.rect().center(), RADIUS, toRadians(360 - degreesLeft), toRadians(degreesLeft), SHADE);
    _renderLayer->setTexture(Texture::fromBitmap(shade));
    _timeLabel->setText(std::move(text));
}

void CircularProgressBar::setVisible(bool visible) {
    _progressHolder->setVisible(visible);
    _timeLabel->setVisible(visible);
}

} // namespace qm
