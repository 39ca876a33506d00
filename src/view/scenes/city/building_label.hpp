#pragma once

#include "view/graphics/animation/animation_conteiner.hpp"
#include "view/scenes/location_level.hpp"

namespace qm {

/// The layer of all the city's badges, which thus draw in one batch. It sorts above every building.
class LabelContainer : public Sprite {
public:
    double depthKey() const override { return 50000; }

protected:
    void onCreate() override;
};

/// A building's level badge. It lies in the `LabelContainer`, so its position is in scene pixels.
class BuildingLabel : public LocationLevel {
public:
    /// A building that has only one level shows the infinity sign.
    explicit BuildingLabel(int maxLevel) : _maxLevel(maxLevel) {}

    /// With `canUpgrade` the background carries an arrow.
    void setLevel(int level, bool canUpgrade);
    const std::string& levelText() const { return _text; }
    bool canUpgrade() const { return _canUpgrade; }

    /// The model's label point.
    void setLevelPos(Point point);

    /// The animation that says that there is something to do in the building.
    void setActionShown(bool shown);
    bool isActionShown() const { return bool(_action); }

    void adjustLevelText(std::string_view text) override;

private:
    void onDispose() override;
    Shifts shifts() const override { return {.x = 1, .xInf = 1, .y = 3}; }
    Size bgSize() const override { return {56, 56}; }

    int _maxLevel;
    std::string _text;
    bool _canUpgrade = false;
    Ref<Image> _background;
    Ref<AnimationConteiner> _action;
};

} // namespace qm
