#pragma once

#include "platform/runtime/timer.hpp"
#include "view/graphics/animation/animation_conteiner.hpp"
#include "view/graphics/sprite_sex.hpp"
#include "view/scenes/city/building_plates.hpp"

#include <functional>

namespace qm {

/// The layer of all the city's badges, which thus draw in one batch. It sorts above every building.
class LabelContainer : public Sprite {
public:
    double depthKey() const override { return 50000; }

protected:
    void onCreate() override;
};

/// What a building shows of its level, driven by the building through these calls. This class is the plate label: a
/// level plate with a name plate or, under construction, a progress plate that slide out beside it. The building's
/// view is its parent; a closed label is flattened.
class BuildingLabel : public Sprite {
public:
    static constexpr double SPEED = 0.4; ///< seconds of a slide
    static constexpr Milliseconds OPEN_DELAY{150};

    /// How far the plates slide; 0 until it is set, which shows no plate at all.
    static unsigned distance() { return _distance; }
    static void setDistance(unsigned distance) { _distance = distance; }

    /// A building that has only one level shows the infinity sign.
    explicit BuildingLabel(int maxLevel) : _maxLevel(maxLevel) {}

    /// Makes the plates in the building's view, from the templates.
    virtual void initialize(Sprite& parent, const NameTemplate& name = {}, const ProgressTemplate& progress = {});
    /// Asked at every level text.
    void setCanUpgradeFunc(std::function<bool()> rule) { _canUpgaredeFunc = std::move(rule); }
    virtual void setLevelText(int level);
    virtual void setBuildingName(std::string name);
    bool build() const { return _build; }
    void setBuild(bool build) { _build = build; }

    virtual void open();
    virtual void close();
    /// Opens after the delay, unless `close` comes first.
    virtual void timeOpen(Milliseconds delay = OPEN_DELAY);
    virtual void show();
    virtual void hide();
    bool showed() const { return _showed; }

    virtual void setStartParams(int value, int maxValue, std::string text);
    virtual void setProgressValue(int value, std::string text, bool fast);
    /// The badge that says that there is something to do in the building. Twice gives one.
    virtual void showAction();
    virtual void hideAction() { _action.reset(); }
    bool isActionShown() const { return bool(_action); }

    /// Where the label stands in the building's view.
    virtual void moveTo(double x, double y);
    /// The model's label point, in scene pixels; the badge follows it.
    virtual void setLevelPos(Point) {}

    bool opened() const { return _opened; }
    bool flattened() const { return isFlattened(); }
    int level() const { return _bldLevel; }
    const Ref<LevelLabel>& levelPlate() const { return _level; }
    const Ref<NameLabel>& namePlate() const { return _name; }
    const Ref<ProgresLabel>& progressPlate() const { return _progress; }

protected:
    void onDispose() override;
    bool hasCanUpgradeFunc() const { return bool(_canUpgaredeFunc); }
    bool askCanUpgrade() const { return _canUpgaredeFunc && _canUpgaredeFunc(); }
    std::string levelString(int level) const;

    Sprite* _parent = nullptr;
    Ref<AnimationConteiner> _action;
    Ref<LevelLabel> _level;
    bool _showed = false;
    int _maxLevel;

private:
    /// Open plates need the label live; closed ones let it draw as one batch.
    void checkFreeze();

    static inline unsigned _distance = 0;

    Timer _timer{scope(), OPEN_DELAY, Timer::ONCE, [this] {
                     if (_opened) open();
                 }};
    bool _build = false;
    bool _opened = false;
    std::function<bool()> _canUpgaredeFunc;
    Ref<NameLabel> _name;
    Ref<ProgresLabel> _progress;
    int _bldLevel = 0;
    std::string _buildingName; ///< for plates that are made later
};

/// A building's level badge. It lies in the `LabelContainer`, so its position is in scene pixels.
class LevelLabelIphone : public UpgradableLevel {
public:
    static constexpr int BG_WIDTH = 56;
    static constexpr Point BG{1, -2};
    static constexpr Point BG_UP{1, -48};

    void setAction(bool shown);
    bool isActionShown() const { return bool(_action); }

private:
    void onDispose() override;
    Shifts shifts() const override { return {.x = 1, .xInf = 1, .y = 3}; }
    Size bgSize() const override { return {BG_WIDTH, BG_WIDTH}; }
    Point backgroundPosition(bool canUpgrade) const override { return canUpgrade ? BG_UP : BG; }

    Ref<AnimationConteiner> _action;
};

/// The label of the phones: a level badge only, in the city's shared layer; the label itself is never on screen.
class BuildingLabelIphone : public BuildingLabel {
public:
    static constexpr Point LABEL_SHIFT{-8, -30};

    using BuildingLabel::BuildingLabel;

    void initialize(Sprite& parent, const NameTemplate& = {}, const ProgressTemplate& = {}) override;
    void setLevelText(int level) override;
    void setBuildingName(std::string) override {}
    void open() override { setLevelText(_bldLevel); }
    void close() override {}
    void timeOpen(Milliseconds = OPEN_DELAY) override {}
    void show() override;
    void hide() override;
    void setStartParams(int, int, std::string) override {}
    void setProgressValue(int, std::string, bool) override {}
    void showAction() override { _levelLabel->setAction(true); }
    void hideAction() override { _levelLabel->setAction(false); }
    void moveTo(double, double) override {}
    void setLevelPos(Point point) override;

    /// What goes into the shared layer.
    const Ref<LevelLabelIphone>& badge() const { return _levelLabel; }
    const std::string& levelText() const { return _levelLabel->currentLevel(); }
    bool canUpgrade() const { return _levelLabel->canUpgrade(); }
    bool isActionShown() const { return _levelLabel->isActionShown(); }

private:
    void onDispose() override;

    Ref<LevelLabelIphone> _levelLabel = make<LevelLabelIphone>();
    int _bldLevel = 0;
};

} // namespace qm
