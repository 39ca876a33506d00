#include "app/start/preloader.hpp"

#include "app/start/preloader_picture.hpp"
#include "game/core/logger.hpp"
#include "platform/base/numbers.hpp"
#include "platform/display/shape.hpp"
#include "platform/display/text/vector_text.hpp"
#include "view/windows/view_manager.hpp"

namespace qm {

namespace {

/// Narrow enough for the tallest phones, which cut the picture's sides.
constexpr Size BAR{430, 22};
constexpr double BAR_LEFT = (PRELOADER_SIZE.width - BAR.width) / 2;
constexpr double BAR_TOP = 868;
constexpr double GLIDE_SECONDS = 0.3;

VectorStyle captionStyle(Color color) {
    return {.size = 22, .color = color, .bold = true, .align = TextAlign::CENTER};
}

} // namespace

class Preloader::Bar : public Sprite {
public:
    int value() const { return _value; }

    void setValue(int value, std::string label, Move move) {
        _value = value;
        _label->setText(std::move(label));
        const TweenValue shown{"value", [this] { return _shown; }, [this](double to) { show(to); }, double(value)};
        tween(this, move == GLIDE ? GLIDE_SECONDS : 0, {.values = {shown}});
    }

protected:
    void onCreate() override {
        setPosition(BAR_LEFT, BAR_TOP);
        const Rect track({}, BAR);
        add<Shape>()
            ->addRect(track.inflated(7, 7), {.color = BLACK, .alpha = 0.45}, 18)
            .addRect(track.inflated(5, 5), {.color = 0xF3D27A, .bottom = 0x8A5529}, 16)
            .addRect(track.inflated(2, 2), {.color = 0x0D0A14, .bottom = 0x2A1D24}, 13);
        _fill = add<Shape>();
        _label = add<VectorText>(BAR.width, 34, "0%", captionStyle(0xFAF1D6));
        _label->setY(BAR.height + 14);
    }

private:
    void show(double percent) {
        _shown = percent;
        _fill->clear();
        if (percent <= 0) return;
        const double width = BAR.height + (BAR.width - BAR.height) * percent / FULL;
        _fill->addRect({0, 0, width, BAR.height}, {.color = 0xFFD968, .bottom = 0xD9791F}, BAR.height / 2)
            .addRect({6, 3, width - 12, 6}, {.color = WHITE, .alpha = 0.35}, 3);
    }

    Ref<Shape> _fill;
    Ref<VectorText> _label;
    int _value = 0;
    double _shown = 0;
};

void Preloader::onCreate() {
    setName("preloader");
    addChild(drawPreloaderPicture());
    _progressBar = add<Bar>();
    _updateResourceProgress = add<Bar>();
    _loadInfoLabel = add<VectorText>(BAR.width, 70, "", captionStyle(0xFFA68F));
    _loadInfoLabel->setPosition(BAR_LEFT, BAR_TOP + 74);
    showStart();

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
    const int value = clampTo(progress() + percent, 0, FULL);
    _progressBar->setValue(value, fmt::format("{}%", value), move);
}

void Preloader::setUpdateProgress(int percent) {
    if (percent == _updateResourceProgress->value() && percent > 0) return;
    _updateResourceProgress->setValue(percent, fmt::format("Updating resources: {}% completed.", percent), AT_ONCE);
}

const std::string& Preloader::message() const {
    return _loadInfoLabel->text();
}

void Preloader::setMessage(std::string message) {
    Logger::addMsg(message);
    _loadInfoLabel->setText(std::move(message));
}

} // namespace qm
