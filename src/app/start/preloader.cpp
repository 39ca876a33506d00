/*
 * Draws the start-up screen and moves its two bars. `onCreate` builds everything in the units of
 * PRELOADER_SIZE, then scales it to the device's height and centres it. Both bars lie at the same
 * place, so `showStart` and `showUpdate` only swap their visibility. The progress and message
 * methods work on what `onCreate` makes, so they need it to have run.
 */
#include "app/start/preloader.hpp"

#include "app/start/preloader_picture.hpp"
#include "game/core/logger.hpp"
#include "platform/base/numbers.hpp"
#include "platform/display/shape.hpp"
#include "platform/display/text/vector_text.hpp"
#include "view/widgets/classic/progress_bar_ex.hpp"
#include "view/windows/view_manager.hpp"

namespace qm {

namespace {

/// Narrow enough for the tallest phones, which cut the picture's sides.
constexpr Size BAR{430, 22};
constexpr double BAR_LEFT = (PRELOADER_SIZE.width - BAR.width) / 2;
constexpr double BAR_TOP = 868;

VectorStyle captionStyle(Color color) {
    return {.size = 22, .color = color, .bold = true, .align = TextAlign::CENTER};
}

// Puts the frame, the line and the label into one sprite. The line and the label carry names that
// ProgressBarEX defines, and have them before the bar is made over these parts.
Ref<ProgressBarEX> addBar(Sprite& screen) {
    const Rect track({}, BAR);
    const auto parts = screen.add<Sprite>();
    parts->setPosition(BAR_LEFT, BAR_TOP);
    parts->add<Shape>()
        ->addRect(track.inflated(7, 7), {.color = BLACK, .alpha = 0.45}, 18)
        .addRect(track.inflated(5, 5), {.color = 0xF3D27A, .bottom = 0x8A5529}, 16)
        .addRect(track.inflated(2, 2), {.color = 0x0D0A14, .bottom = 0x2A1D24}, 13);

    const auto line = parts->add<Shape>();
    line->setName(std::string(ProgressBarEX::PROGRESS_LINE));
    line->addRect(track, {.color = 0xFFD968, .bottom = 0xD9791F}, BAR.height / 2)
        .addRect({6, 3, BAR.width - 12, 6}, {.color = WHITE, .alpha = 0.35}, 3);

    const auto label = parts->add<VectorText>(BAR.width, 34, "", captionStyle(0xFAF1D6));
    label->setName(std::string(ProgressBarEX::TEXT_CLIP));
    label->setY(BAR.height + 14);

    auto bar = make<ProgressBarEX>(parts, Preloader::FULL);
    bar->update(0, "0%", -1, true);
    return bar;
}

} // namespace

void Preloader::onCreate() {
    setName("preloader");
    // Thousands of quads that stay as they are, while the bars below them move in every frame.
    addChild(drawPreloaderPicture())->flattenToPicture(_pictureMemory);
    _progressBar = addBar(*this);
    _updateResourceProgress = addBar(*this);
    // A long message, such as a web page's missing parameter, takes smaller letters rather than run off the screen.
    VectorStyle infoStyle = captionStyle(0xFFA68F);
    infoStyle.autoShrink = true;
    _loadInfoLabel = add<VectorText>(BAR.width, 70, "", infoStyle);
    _loadInfoLabel->setPosition(BAR_LEFT, BAR_TOP + 74);
    showStart();

    // The height decides the scale and the sides give way. On a device of 1080x2048 the scale is 2
    // and the picture 1536 wide, so x is -228: each side loses 228 pixels, and the bars, which
    // begin at 169 * 2 - 228 = 110, stay in view.
    const double scale = ViewManager::stageDeviceHeight() / PRELOADER_SIZE.height;
    setScale(scale);
    setX(std::floor((ViewManager::stageDeviceWidth() - PRELOADER_SIZE.width * scale) / 2));
    listen(this, Events::ENTER_FRAME, [this] {
        if (parent()->children().back() != this) parent()->bringToFront(this);
    });
}

void Preloader::showStart() {
    _progressBar->setVisible(true);
    _updateResourceProgress->setVisible(false);
}

void Preloader::showUpdate() {
    _progressBar->setVisible(false);
    _updateResourceProgress->setVisible(true);
}

int Preloader::progress() const {
    return _progressBar->value();
}

void Preloader::step(int percent, Move move) {
    // `percent` is added to the present value and the sum is held in range: a step of 30 from 80
    // gives 100, not 110.
    const int value = clampTo(progress() + percent, 0, FULL);
    _progressBar->update(value, fmt::format("{}%", value), FULL, move == AT_ONCE);
}

void Preloader::setUpdateProgress(int percent) {
    // A repeated value is skipped, but 0 goes through: the bar stands at 0 from `addBar`, and its
    // label would go on reading "0%" without the sentence.
    if (percent == _updateResourceProgress->value() && percent > 0) return;
    _updateResourceProgress->update(percent, fmt::format("Updating resources: {}% completed.", percent), FULL, true);
}

const std::string& Preloader::message() const {
    return _loadInfoLabel->text();
}

void Preloader::setMessage(std::string message) {
    Logger::addMsg(message);
    _loadInfoLabel->setText(std::move(message));
}

} // namespace qm
