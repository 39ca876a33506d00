#include "view/scenes/city/building_label.hpp"

namespace qm {
namespace {

constexpr Point LABEL_SHIFT{-8, -30};
constexpr Point BACKGROUND{1, -2};
constexpr Point UPGRADE_BACKGROUND{1, -48};
constexpr Point ACTION{0, -3};

} // namespace

void LabelContainer::onCreate() {
    Sprite::onCreate();
    setTouchable(false);
}

void BuildingLabel::onDispose() {
    _action.reset();
    LocationLevel::onDispose();
}

void BuildingLabel::setLevel(int level, bool canUpgrade) {
    auto text = _maxLevel == 1 ? std::string(INFINITE_LEVEL) : std::to_string(level);
    if (text == _text && canUpgrade == _canUpgrade) return;
    if (canUpgrade != _canUpgrade) discard(_background);
    _text = std::move(text);
    _canUpgrade = canUpgrade;
    adjustLevelText(_text);
}

void BuildingLabel::adjustLevelText(std::string_view text) {
    if (isAtlasReady() && !_background) {
        _background = addChildAt(make<Image>(getTexture(_canUpgrade ? "levelBg_up" : "levelBg")), 0);
        _background->setPosition(_canUpgrade ? UPGRADE_BACKGROUND : BACKGROUND);
    }
    LocationLevel::adjustLevelText(text);
}

void BuildingLabel::setLevelPos(Point point) {
    setPosition(point + LABEL_SHIFT);
}

void BuildingLabel::setActionShown(bool shown) {
    if (!shown) return _action.reset();
    if (_action) return;
    if (const auto config = CollectionAnimation::place(CollectionAnimation::BOUND_ANIM_ID_MOBILE)) {
        _action = make<AnimationConteiner>(*config, this, HolderOptions{ACTION, true, true});
    }
}

} // namespace qm
