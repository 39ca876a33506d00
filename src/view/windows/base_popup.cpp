#include "view/windows/base_popup.hpp"

#include "platform/display/display.hpp"

namespace qm {

namespace {

constexpr Point CLOSE_POSITION{625, 12};
constexpr int TITLE_Y = 18;
constexpr int TITLE_GAP = 10;
/// What of a window's picture keeps its height when the window is lowered: the title beam with its rail and shadow,
/// and the foot with its corners.
constexpr double BEAM_HEIGHT = 110;
constexpr double FOOT_HEIGHT = 70;

/// The stage's height is cut to whole units, so the screen's last row of pixels may lie below it. The dim area reaches
/// one unit further, so that no tap slips past it to the HUD or the city.
int dimHeight() {
    return LogicalStage::height() + 1;
}

} // namespace

void BasePopupUI::onCreate() {
    View::onCreate();
    _background = addImage(_backgroundName);
    _closeBack = addImage("close_btn_back", CLOSE_POSITION);
    _close = addAt(skinnedButton("close_btn_default", "close_btn_downstate"), CLOSE_POSITION);
    _title = addLabel({}, TextStyle::of("titles_light_yellow", 40), {0, TITLE_Y});
}

void BasePopupUI::setCloseVisible(bool visible) {
    _closeBack->setVisible(visible);
    _close->setVisible(visible);
}

double BasePopupUI::fullHeight() const {
    return _background->texture().height();
}

void BasePopupUI::setAreaHeight(double height) {
    const Texture& picture = _background->texture();
    const double middle = picture.height() - BEAM_HEIGHT - FOOT_HEIGHT;
    if (height >= picture.height() || middle <= 0) return;
    const auto lowered = addChildAt(SlicedImage::vertical(picture, BEAM_HEIGHT, middle), childIndex(_background));
    lowered->setSize(picture.width(), std::max(height, BEAM_HEIGHT + FOOT_HEIGHT));
    discard(_background);
    _background = lowered;
}

void BasePopupUI::setTitle(std::string text) {
    _title->setText(std::move(text));
    _title->setScale(1);
    const Rect line(0, TITLE_Y, area().width, _title->height());
    place(_title).shrinkToFit(2 * (CLOSE_POSITION.x - TITLE_GAP) - line.width).centerIn(line);
}

void BasePopup::initializeBase() {
    if (_fit == CONTENT_AREA) drawBackground(contentWidth(), dimHeight());
    const auto onKey = [this](const KeyInput& key, const DisplayEvent& event) {
        if (key.code == Key::BACK && stage() && visible()) event.stopImmediatePropagation();
    };
    listen(display().stage(), Events::KEY_DOWN, onKey, POPUP_BACK_KEY_PRIORITY);
}

void BasePopup::visualize() {
    _template = add<BasePopupUI>(_backgroundName);
    onTrigger(_template->close(), &BasePopup::closeClickHandler);
    place(_template).centerIn(_fit == STAGE ? LogicalStage::area() : contentArea());
    if (_fit == STAGE) drawBackground(LogicalStage::WIDTH, dimHeight());
    template_visualizedHandler();
}

void BasePopup::fitTemplateHeight(double height) {
    _template->setAreaHeight(height);
    place(_template).centerIn(_fit == STAGE ? LogicalStage::area() : contentArea());
}

void BasePopup::drawBackground(int width, int height, double alpha) {
    if (!_dim) {
        _dim = addChildAt(make<Quad>(width, height, BLACK), 0);
        listen(_dim, Events::TOUCH, [this](const TouchEvent& event) {
            const auto* touch = event.touch(_dim, TouchPhase::ENDED);
            if (touch && touch->isInside(this)) dimClickHandler();
        });
    }
    _dim->setNaturalSize({width, height});
    _dim->setAlpha(alpha);
}

void BasePopup::closeClickHandler() {
    closeWithSound("minimize");
}

void BasePopup::closeWithSound(std::string_view sound) {
    raise(CLOSE_BUTTON_CLICK);
    if (disposed()) return;
    close();
    SoundData::playSound(sound);
}

} // namespace qm
