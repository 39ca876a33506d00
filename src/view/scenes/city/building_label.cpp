/*
 * Drives the plate label and the badge of the phones. Changes to the plate label unflatten it
 * first, and `checkFreeze` flattens it again once nothing is open and no action badge plays.
 * `close` only starts the slides; the plates' CLOSED event then leads back to `checkFreeze`, which
 * also takes the label off the view if `_showed` is false. The phone label works on its
 * `LevelLabelIphone` alone.
 */
#include "view/scenes/city/building_label.hpp"

namespace qm {
namespace {

constexpr Point PLATE_ACTION{-3, -6};
constexpr Point BADGE_ACTION{0, -3};

Ref<AnimationConteiner> makeActionBadge(int animationId, Sprite* parent, Point at) {
    const auto config = CollectionAnimation::place(animationId);
    if (!config || !parent) return nullptr;
    return make<AnimationConteiner>(*config, parent, HolderOptions{at, true, true});
}

} // namespace

void LabelContainer::onCreate() {
    Sprite::onCreate();
    setTouchable(false);
}

// The plate label.

std::string BuildingLabel::levelString(int level) const {
    return _maxLevel == 1 ? std::string(LocationLevel::INFINITE_LEVEL) : std::to_string(level);
}

void BuildingLabel::initialize(Sprite& parent, const NameTemplate& name, const ProgressTemplate& progress) {
    _parent = &parent;
    setTouchable(false);
    _level = add<LevelLabel>();
    _level->initialize();
    _name = make<NameLabel>();
    _progress = make<ProgresLabel>();
    // The name and progress plates slide out of the level plate's strip.
    _level->plateHolder()->addChild(_name);
    _level->plateHolder()->addChild(_progress);
    listen(this, BuildingLabelEvent::CLOSED, [this] { checkFreeze(); });
    // The plates take their pictures from the level plate's atlas, so they are filled once it is
    // there. The templates are captured by value because this may run after `initialize` has
    // returned; a name set meanwhile waits in `_buildingName`.
    const auto makePlates = [this, name, progress] {
        _name->initialize(name, *_level);
        _progress->initialize(progress, *_level);
        setBuildingName(_buildingName);
    };
    if (_level->ready()) {
        makePlates();
    } else {
        _level->atlasReady.connect(scope(), makePlates);
    }
}

void BuildingLabel::setLevelText(int level) {
    _bldLevel = level;
    if (!_level) return;
    unflatten();
    if (hasCanUpgradeFunc()) _level->setCanUpgrade(askCanUpgrade());
    _level->adjustLevelText(levelString(level));
    checkFreeze();
}

void BuildingLabel::setBuildingName(std::string name) {
    _buildingName = std::move(name);
    unflatten();
    if (_name) _name->setName(_buildingName);
    if (_progress) _progress->setName(_buildingName);
    checkFreeze();
}

void BuildingLabel::open() {
    unflatten();
    // Set before `setLevelText`, which ends in `checkFreeze`: with the flag still false, that
    // could flatten the label or take it off the view just as it opens.
    _opened = true;
    setLevelText(_bldLevel);
    if (_level) _level->open();
    if (_build && _progress) _progress->open();
    if (!_build && _name) _name->open();
    if (_parent) _parent->addChild(ref(this));
}

// Closes all three plates, whichever `open` chose, so a change of `_build` in between leaves none
// out.
void BuildingLabel::close() {
    unflatten();
    _opened = false;
    _timer.stop();
    if (_name) _name->close();
    if (_level) _level->close();
    if (_progress) _progress->close();
}

// `_opened` is true from the start of the delay, and the timer opens the label only if it still
// is. A second call starts the delay again.
void BuildingLabel::timeOpen(Milliseconds delay) {
    _opened = true;
    _timer.restart(delay);
}

void BuildingLabel::show() {
    _showed = true;
    if (_parent) _parent->addChild(ref(this));
}

void BuildingLabel::hide() {
    _showed = false;
    if (parent()) parent()->removeChild(this);
}

void BuildingLabel::setStartParams(int value, int maxValue, std::string text) {
    if (_progress) _progress->updateProgress(value, std::move(text), maxValue, true);
}

void BuildingLabel::setProgressValue(int value, std::string text, bool fast) {
    if (_progress) _progress->updateProgress(value, std::move(text), -1, fast);
}

void BuildingLabel::showAction() {
    if (!_action && _level)
        _action = makeActionBadge(CollectionAnimation::BOUND_ANIM_ID, _level->slide(), PLATE_ACTION);
    unflatten();
}

void BuildingLabel::moveTo(double x, double y) {
    // The level plate stands at -20 within the label, so its shift is taken out: x = 100.6 puts
    // the label at trunc(120.6) = 120 and the plate at 100.
    setPosition(std::trunc(x - (_level ? _level->xShift() : 0)), std::trunc(y));
}

void BuildingLabel::checkFreeze() {
    const bool anyOpen =
        _opened || (_level && _level->opened()) || (_name && _name->opened()) || (_progress && _progress->opened());
    if (anyOpen) return unflatten();
    // The action badge plays.
    if (!_action) flatten();
    if (!_showed && parent()) parent()->removeChild(this);
}

void BuildingLabel::onDispose() {
    unflatten();
    _timer.stop();
    hideAction();
    if (_level) _level->dispose();
    if (_name) _name->dispose();
    if (_progress) _progress->dispose();
    Sprite::onDispose();
}

// The level badge of the phones.

void LevelLabelIphone::onDispose() {
    _action.reset();
    UpgradableLevel::onDispose();
}

void LevelLabelIphone::setAction(bool shown) {
    if (!shown) return _action.reset();
    if (!_action) _action = makeActionBadge(CollectionAnimation::BOUND_ANIM_ID_MOBILE, this, BADGE_ACTION);
}

// The base is not called, so `_level`, `_name` and `_progress` stay null and the inherited code
// skips them.
void BuildingLabelIphone::initialize(Sprite& parent, const NameTemplate&, const ProgressTemplate&) {
    _parent = &parent;
    setTouchable(false);
    _levelLabel->setTouchable(false);
    _levelLabel->adjustLevelText();
}

void BuildingLabelIphone::setLevelText(int level) {
    _bldLevel = level;
    if (hasCanUpgradeFunc()) _levelLabel->setCanUpgrade(askCanUpgrade());
    _levelLabel->adjustLevelText(levelString(level));
}

void BuildingLabelIphone::show() {
    _showed = true;
    _levelLabel->setVisible(true);
}

void BuildingLabelIphone::hide() {
    _showed = false;
    _levelLabel->setVisible(false);
}

void BuildingLabelIphone::setLevelPos(Point point) {
    const Point origin = _parent ? _parent->position() : Point();
    // A building at (500, 300) with the point (20, -60) gets its badge at (512, 210). The
    // building's position is read now, so a move needs another call.
    _levelLabel->setPosition(origin + point + LABEL_SHIFT);
}

void BuildingLabelIphone::onDispose() {
    // The base calls `hideAction`, whose override reaches `_levelLabel`, so the badge is disposed
    // after it.
    BuildingLabel::onDispose();
    _levelLabel->dispose();
}

} // namespace qm
