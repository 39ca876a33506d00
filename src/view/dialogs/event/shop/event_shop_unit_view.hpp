#pragma once

#include "view/components/blocks.hpp"
#include "view/components/unit_stats.hpp"
#include "view/widgets/texturized_controls.hpp"

namespace qm {

struct ItemData;
struct Obtains;
struct UnitData;
class PreviewFrame;
class LevelTile;
class EventMoneyBar;

namespace model {
struct BaseGlobalEventInfo;
} // namespace model

/// The price of one unit in the event's money: the first such price of its premium path at its current level.
int eventPriceOfUnit(const UnitData& unit);

/// Sells the unit's unlock, and once it is unlocked leads to the training camp on the unit's page.
class EventShopUnitViewCallPanel : public TexturizedSprite {
public:
    static constexpr int WIDTH = 439;

    EventShopUnitViewCallPanel(std::shared_ptr<const UnitData> unit, std::shared_ptr<const ItemData> target)
        : _unit(std::move(unit)), _target(std::move(target)) {}

    std::string titleText() const;

protected:
    void visualize() override;

private:
    void update();
    void goToTrainingCamp();

    std::shared_ptr<const UnitData> _unit;
    std::shared_ptr<const ItemData> _target;
    std::shared_ptr<const model::BaseGlobalEventInfo> _event;
    Ref<Label> _title;
    std::vector<Ref<DisplayObject>> _controls;
};

/// Trains the unit at once for the event's money, with a count slider up to what the purse and the rest of the
/// premium price allow; and the unit's facts.
class EventShopUnitViewInfoPanel : public TexturizedComplexSprite {
public:
    static constexpr int REAL_MAX_COUNT = 10000;
    static constexpr int WIDTH = 389;
    static constexpr int SLIDER_WIDTH = 457;

    EventShopUnitViewInfoPanel(std::shared_ptr<const UnitData> unit, std::shared_ptr<const ItemData> target,
                               int contentWidth)
        : _unit(std::move(unit)), _target(std::move(target)), _contentWidth(contentWidth) {}

    /// The slider's first reading. An unlocked unit starts at what the resources and the queue allow, cut to what the
    /// event's money allows, and at least 1; a locked one at 1 when it can be bought at all.
    static int firstReading(bool unlocked, int resources, int queueRoom, int eventMaximum);

    int count() const { return _count; }
    int countMaximum() const { return _countMaximum; }
    std::string priceText() const;
    TrainTabSlider* slider() const { return _slider.get(); }
    /// Its title and price row stand beside the picture: so much of it lies above its slider.
    double headHeight() const;

protected:
    void addTexturizedChildren() override;
    void visualize() override;

private:
    void update();
    void resetSlider();
    void onReading();
    void buy();
    int eventMaximum() const;

    std::shared_ptr<const UnitData> _unit;
    std::shared_ptr<const ItemData> _target;
    int _contentWidth;
    int _count = 0;
    int _countMaximum = 0;
    std::shared_ptr<const Obtains> _obtains;
    std::shared_ptr<const model::BaseGlobalEventInfo> _event;

    Ref<Label> _title;
    Ref<EventMoneyBar> _priceRow;
    Ref<TrainTabSlider> _slider;
    Ref<View> _info;
    Ref<Label> _typeCaption;
    Ref<Label> _upkeepCaption;
    Ref<Label> _ownedCaption;
    Ref<PriceIcon> _typeValue;
    Ref<PriceIcon> _upkeepValue;
    Ref<PriceIcon> _ownedValue;
    Ref<Label> _description;
    Ref<PriceIcon> _might;
    Ref<Image> _separator;
    Ref<CharacteristicsBlock> _characteristics;
    Ref<EffectivenessBlock> _effectiveness;
};

/// An event unit: its picture, the unlock and the training for the event's money.
class EventShopUnitView : public TexturizedComplexScrollContainer {
public:
    EventShopUnitView(std::shared_ptr<const UnitData> unit, std::shared_ptr<const ItemData> target, unsigned level,
                      unsigned contentWidth, unsigned contentHeight)
        : _unit(std::move(unit)),
          _target(std::move(target)),
          _level(level),
          _contentWidth(contentWidth),
          _contentHeight(contentHeight) {}

    /// Told of every unit view that is made, with the label "unitview", for the debug aid that finds what is never
    /// let go. The application sets it.
    static inline std::function<void(Object&, std::string)> onMade;

    EventShopUnitViewCallPanel* callPanel() const { return _callPanel.get(); }
    EventShopUnitViewInfoPanel* infoPanel() const { return _infoPanel.get(); }
    bool showsBadge() const { return _badge != nullptr; }
    bool requirementLocked() const { return _requirementLocked; }

protected:
    void onCreate() override;
    void visualize() override;

private:
    void checkBadge();

    std::shared_ptr<const UnitData> _unit;
    std::shared_ptr<const ItemData> _target;
    unsigned _level;
    unsigned _contentWidth;
    unsigned _contentHeight;
    bool _requirementLocked = false;

    Ref<PreviewFrame> _picture;
    Ref<LevelTile> _badge;
    Ref<EventShopUnitViewCallPanel> _callPanel;
    Ref<EventShopUnitViewInfoPanel> _infoPanel;
};

} // namespace qm
