#pragma once

#include "view/components/action_bars.hpp"
#include "view/components/blocks.hpp"
#include "view/components/image_containers.hpp"
#include "view/components/requirement_slot.hpp"
#include "view/components/unit_stats.hpp"
#include "view/widgets/small_components.hpp"
#include "view/widgets/texturized_controls.hpp"

namespace qm {

struct UnitData;
struct UnitLevel;

/// The training page of one unit type: what a chosen count costs in resources and time, or in crystals at once; why
/// the unit cannot be trained, where it cannot; and the unit's figures.
class UnitView : public TexturizedScrollContainer {
public:
    /// The most units that one purchase for crystals may ask for.
    static constexpr int REAL_MAX_COUNT = 10000;

    UnitView(int contentWidth, int contentHeight) : _contentWidth(contentWidth), _contentHeight(contentHeight) {}

    /// Once the page is built.
    void showItem(const std::shared_ptr<const UnitData>& unit, int level);
    void updateLanguage();
    void updateAnimation();

    const std::shared_ptr<const UnitData>& tileData() const { return _target; }
    int count() const { return _count; }
    bool locked() const { return _locked; }

    // For tests and the tutorial; null before the build.
    UpgradeBar* trainBar() const { return _trainBar.get(); }
    PurchaseBar* purchaseBar() const { return _purchaseBar.get(); }
    TrainTabSlider* slider() const { return _slider.get(); }
    PriceIcon* priceCell(int index) const { return _cells[index].get(); }
    RequirementBlock* requirementBlock(int index) const { return _blocks[index].get(); }
    Label* lockLabel() const { return _lockLabel.get(); }

protected:
    void visualize() override;

private:
    void refreshPage(bool timer = false);
    void applyCount();
    void showRange(const UnitLevel& level);
    void showPrices(const UnitLevel& level);
    void showDetails();
    void rebuildBlocks(const UnitLevel& level);
    void layOut();
    void openRequirement(const RequirementSlot& slot);
    std::shared_ptr<const UnitLevel> level() const;

    int _contentWidth;
    int _contentHeight;
    std::shared_ptr<const UnitData> _target;
    int _level = 0;
    int _count = 1;
    int _countMaximum = 0;
    bool _locked = false;
    bool _available = true;
    int _premiumPrice = 0;
    int _pricedCount = -1; ///< the count that the price cells show
    RequirementSlots _slots;
    std::string _pictureUrl;

    Ref<PreviewFrame> _frame;
    Ref<LevelTile> _badge;
    Ref<Label> _lockLabel;
    Ref<RequirementBlock> _blocks[2];
    Ref<UpgradeBar> _trainBar;
    Ref<PurchaseBar> _purchaseBar;
    Ref<View> _priceRow;
    Ref<Label> _priceTitle;
    Ref<PriceIcon> _cells[5]; ///< food, wood, metal, stone, and an item
    Ref<TrainTabSlider> _slider;
    Ref<View> _info;
    Ref<Label> _typeHeader;
    Ref<Label> _upkeepHeader;
    Ref<Label> _ownedHeader;
    Ref<Image> _typeIcon;
    Ref<Label> _typeText;
    Ref<Image> _upkeepIcon;
    Ref<Label> _upkeepText;
    Ref<Label> _ownedText;
    Ref<Label> _description;
    Ref<View> _power;
    Ref<Label> _powerText;
    Ref<Image> _separator;
    Ref<CharacteristicsBlock> _characteristics;
    Ref<EffectivenessBlock> _effectiveness;
    Ref<Sprite> _spacer; ///< room below the last part
};

} // namespace qm
