/*
 * Builds the plates of the label and slides them. A `TweenSprite` moves a view between an open and
 * a closed x and signals the end of each slide, which the plates pass on as OPENED and CLOSED
 * events. The level plate loads the atlas from which the name and progress plates take their
 * pictures, so it must have the atlas before they are initialized; until then, opening, closing,
 * naming or updating them does nothing.
 */
#include "view/scenes/city/building_plates.hpp"

#include "view/scenes/city/building_label.hpp"

namespace qm {
namespace {

constexpr Color TEXT_COLOR = 0xEECBA1;
constexpr double NAME_SIZE = 14;
constexpr double TIME_SIZE = 10;
constexpr int GLOW_RIGHT = 6;

VectorStyle plateText(double size, Color color) {
    return {.size = size, .color = color, .bold = true, .align = TextAlign::CENTER, .multiline = false};
}

// Signed, because callers negate it: the negative of an unsigned 150 would wrap round to a huge
// positive number.
int slideDistance() {
    return static_cast<int>(BuildingLabel::distance());
}

} // namespace

void TweenSprite::onDispose() {
    Tween::kill(_container);
    _container->dispose();
}

void TweenSprite::open() {
    _opened = true;
    slide(_openTo, true);
}

void TweenSprite::close() {
    slide(_closeTo, false);
}

void TweenSprite::slide(int to, bool opening) {
    Tween::kill(_container);
    Tween::start(scope(), _container, _speed, {.x = to, .onComplete = [this, opening] {
                                                   if (opening) return opened.emit();
                                                   // Cleared only at the end of the slide, so the
                                                   // sprite counts as open while it closes, and before
                                                   // `closed` goes out, so that listeners read false.
                                                   _opened = false;
                                                   closed.emit();
                                               }});
}

void LevelLabel::initialize() {
    _xShift = -20;
    setX(_xShift);
    const int distance = slideDistance();
    _maskedClip = add<Sprite>();
    // With a distance of 160 the strip shows x from 15 to 175, and the level plate opens to -160 /
    // 2 + 20 = -60 and closes to 0. A distance of 0 leaves the strip no width.
    _maskedClip->setClipRect(Rect(15, -100, distance, 200));
    _container = make<TweenSprite>(-distance / 2 + 20, 0, BuildingLabel::SPEED);
    addChild(_container->view());
    _container->opened.connect(scope(), [this] { raise(BuildingLabelEvent::OPENED); });
    _container->closed.connect(scope(), [this] { raise(BuildingLabelEvent::CLOSED); });
    if (!isAtlasReady()) loadTextureAtlas();
}

void LevelLabel::onDispose() {
    if (_container) _container->dispose();
    UpgradableLevel::onDispose();
}

Point LevelLabel::backgroundPosition(bool canUpgrade) const {
    return canUpgrade ? Point(BG_X - BG_UPGR_SHIFT_X, BG_Y - BG_UPGR_SHIFT_Y) : Point(BG_X, BG_Y);
}

void LevelLabel::adjustLevelText(std::string_view text) {
    UpgradableLevel::adjustLevelText(text);
    // The backgrounds are those of the larger badges; this plate's are its own box wide.
    if (const auto& background = levelBackground(); background && background->naturalSize().width > 0)
        background->setScale(BG_WIDTH / background->naturalSize().width);
    // Emitted once, at the first text set with the atlas loaded. `_ready` is set first, so a
    // listener that sets the text again does not repeat it.
    if (!_ready && isAtlasReady()) {
        _ready = true;
        atlasReady.emit();
    }
}

void SlidingPlate::onDispose() {
    if (_container) _container->dispose();
    Sprite::onDispose();
}

Sprite& SlidingPlate::makeSlide() {
    _container = make<TweenSprite>(0, -slideDistance(), BuildingLabel::SPEED);
    // Starts in the closed place, and is not a child until `open` adds it.
    _container->view()->setX(-slideDistance());
    _container->opened.connect(scope(), [this] { raise(BuildingLabelEvent::OPENED); });
    _container->closed.connect(scope(), [this] {
        // Taken off before the event, since the label may flatten itself on hearing it.
        removeChild(_container->view());
        raise(BuildingLabelEvent::CLOSED);
    });
    return *_container->view();
}

void SlidingPlate::open() {
    if (!_container) return;
    addChild(_container->view());
    _container->open();
}

void SlidingPlate::close() {
    if (_container) _container->close();
}

void NameLabel::initialize(const NameTemplate& look, const LevelLabel& pictures) {
    auto& slide = makeSlide();
    slide.addImage(pictures.picture("buildingNameBackground"), look.position);
    _buildingNameLabel = slide.addChild(
        make<VectorText>(look.captionSize.width, look.captionSize.height, "", plateText(look.fontSize, look.color)));
    // The caption's place is relative to the background, which `look.position` shifts; the
    // progress plate is instead moved as a whole.
    _buildingNameLabel->setPosition(look.captionPosition + look.position);
}

void NameLabel::setName(const std::string& name) {
    if (_buildingNameLabel) _buildingNameLabel->setText(name);
}

void ProgresLabel::initialize(const ProgressTemplate& look, const LevelLabel& pictures) {
    setPosition(look.position);
    auto& slide = makeSlide();
    for (const auto* name : {"BuildingProgressTemplatecontainerBg", "BuildingProgressTemplatecontainerTimeTextBg",
                             "BuildingProgressTemplatecontainerLabel"}) {
        slide.addImage(pictures.picture(name));
    }
    _buildingNameLabel = slide.addChild(
        make<VectorText>(look.captionSize.width, look.captionSize.height, "", plateText(NAME_SIZE, TEXT_COLOR)));
    _buildingNameLabel->setPosition(look.captionPosition);
    _progressTimeText = slide.addChild(
        make<VectorText>(look.timeSize.width, look.timeSize.height, "", plateText(TIME_SIZE, TEXT_COLOR)));
    _progressTimeText->setPosition(look.timePosition);
    slide.addImage(pictures.picture("BuildingProgressTemplateMack"), look.maskPosition);

    auto bar = make<Sprite>();
    bar->addImage(pictures.picture("BuildingProgressTemplatecontainer"));
    bar->setPosition(look.barPosition);
    slide.addChild(bar);
    auto glow = make<Image>(pictures.picture("BuildingProgressTemplateGlow"));
    // The glow's right edge lands on 6 whatever its width: 20 wide gives x = -14.
    glow->setX(GLOW_RIGHT - glow->width());
    _progress = make<ProgressBar2D>();
    _progress->init(bar, _progressTimeText, 1, glow);
    // Empty, at 0 of 1, until `updateProgress` brings the real figures.
    _progress->update(0, "", 1, true);
}

void ProgresLabel::setName(const std::string& name) {
    if (_buildingNameLabel) _buildingNameLabel->setText(name);
}

void ProgresLabel::updateProgress(int value, std::string text, int maxValue, bool quickly) {
    if (_progress) _progress->update(value, std::move(text), maxValue, quickly);
}

} // namespace qm
