#pragma once

#include "view/components/blocks.hpp"
#include "view/components/info_tab_event.hpp"

/// The two groups in which dialogs show blocks. Both keep their blocks while the number of slots stays, so they can be
/// given their slots every second.
namespace qm {

/// The dark band of a price: its title over equal blocks. A tap on a locked block raises InfoTabEvent::PRICE, ITEM or
/// POPULATION on `eventTarget`, or without one on the band.
class CostStrip : public View {
public:
    static constexpr int HEIGHT = 98;

    explicit CostStrip(double width, Weak<DisplayObject> eventTarget = {})
        : _width(width), _eventTarget(std::move(eventTarget)) {}

    /// What a band usually shows of a list: resources and population, and then the last item.
    static RequirementSlots pricesOf(const RequirementSlots& slots);
    void setSlots(const RequirementSlots& slots);

protected:
    void onCreate() override;

private:
    void onBlockTapped(const PriceBlock& block);

    double _width;
    Weak<DisplayObject> _eventTarget;
    Ref<Label> _title;
    std::vector<Ref<PriceBlock>> _blocks;
};

/// Requirement blocks, spread evenly over its height. It raises InfoTabEvent::REQUIREMENT for a "go to" button.
class RequirementColumn : public View {
public:
    static constexpr int BLOCK_WIDTH = 420;
    static constexpr int BLOCK_HEIGHT = 60;

    explicit RequirementColumn(double height) : _height(height) {}

    /// Each is worded by its hint, or without one by its name.
    void setSlots(const RequirementSlots& slots);
    Rect localBounds() const override { return {0, 0, BLOCK_WIDTH, _height}; }

private:
    double _height;
    std::vector<Ref<RequirementBlock>> _blocks;
};

} // namespace qm
