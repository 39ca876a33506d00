#include "view/widgets/labeled_progress_bar.hpp"

namespace qm {

void LabeledProgressBar::onCreate() {
    ProgressBar::onCreate();
    // It glides through most frames of a countdown: a flattened sprite above it keeps a place for it and draws it anew
    // there, rather than drop all its quads at each step.
    setLiveInBatches(true);
    const auto style = TextStyle::white(28, 0xFCEED3).centered();
    _label = add<Label>("", style.withBold(style));
    setBackgroundSkin(std::exchange(_firstBackground, {}));
    setFillSkin(std::exchange(_firstFill, {}));
}

void LabeledProgressBar::update(double progress, std::string text, int valueMax, bool quickly) {
    if (valueMax > 0) setMaximum(valueMax);
    setText(std::move(text));
    _move.cancel();
    if (quickly) return setValue(progress);

    TweenValue moved{"value", [this] { return value(); }, [this](double now) { setValue(now); }, progress};
    _move = tween(this, MOVE_DELAY, {.values = {std::move(moved)}, .ease = Ease::LINEAR});
}

void LabeledProgressBar::setFillSkin(Skin skin) {
    if (skin.object == fillSkin()) return;
    skin.naturalSize.width = 0;
    ProgressBar::setFillSkin(std::move(skin));
}

void LabeledProgressBar::setTextFormat(TextStyle style) {
    _label->setStyle(std::move(style));
    invalidate();
}

void LabeledProgressBar::refresh() {
    ProgressBar::refresh();
    const Size size = actualSize();
    if (auto* fill = fillSkin(); fill && _reverse) fill->setX(size.width - fill->right());

    bringToFront(_label);
    _label->setWidth(size.width);
    _label->setY(_labelPaddingTop.value_or(std::floor((size.height - _label->style().lineHeight()) / 2)));
}

} // namespace qm
