/*
 * Turns a list of slots into a strip of price blocks or a column of requirement blocks. Both
 * groups rebuild their blocks only when the count changes, then hand each slot to the block at the
 * same index. Taps find the slot through that index and raise an InfoTabEvent. The strip places
 * its blocks under its title, so its onCreate must run before setSlots.
 */
#include "view/components/block_groups.hpp"

#include "game/language/common.hpp"

namespace qm {

namespace {

constexpr int RIM = 5;

/// Makes all blocks anew when their number changes, since each one's place depends on it.
template <class Block, class Make>
void setBlockCount(std::vector<Ref<Block>>& blocks, std::size_t count, Make makeBlock) {
    if (blocks.size() == count) return;
    // The member is emptied before the old blocks are discarded, so it never holds a discarded
    // one.
    for (auto& block : std::exchange(blocks, {})) discard(block);
    while (blocks.size() < count) blocks.push_back(makeBlock(blocks.size()));
}

} // namespace

RequirementSlots CostStrip::pricesOf(const RequirementSlots& slots) {
    RequirementSlots prices;
    for (const auto& slot : slots)
        if (slot.type == RequirementSlot::RESOURCE || slot.type == RequirementSlot::POPULATION) prices.push_back(slot);
    // An item, a resource and a second item give the resource and then the second item.
    if (const auto items = slotsOfKind(slots, RequirementSlot::ITEM); !items.empty()) prices.push_back(items.back());
    return prices;
}

void CostStrip::onCreate() {
    View::onCreate();
    const auto plate = addSliced("resource_helper_border", {0, 0, _width, HEIGHT});
    addQuad(plate->bounds().inflated(-RIM, -RIM), BLACK, 0.5);
    _title = addLabel(Language::common::priceNew(), TextStyle::of("titles_white", 28).centered().boxed(_width), {0, 4});
}

void CostStrip::setSlots(const RequirementSlots& slots) {
    setBlockCount(_blocks, slots.size(), [&](std::size_t index) {
        // A strip 410 wide with four slots gets blocks 100 wide at x 5, 105, 205 and 305.
        const double width = (_width - 2 * RIM) / double(slots.size());
        const double top = _title->bottom();
        auto block = addAt(make<PriceBlock>(width, HEIGHT - RIM - top), {RIM + width * index, top});
        // Captures the index, not the slot, because a kept block gets new slots while its listener
        // stays.
        onTap(block, [this, index] { onBlockTapped(*_blocks[index]); });
        return block;
    });
    for (std::size_t index = 0; index < slots.size(); ++index) _blocks[index]->showPrice(slots[index]);
}

void CostStrip::onBlockTapped(const PriceBlock& block) {
    if (!block.locked()) return;
    DisplayObject* target = _eventTarget ? _eventTarget.get() : this;
    switch (block.slot()->type) {
    case RequirementSlot::RESOURCE: return target->raise(InfoTabEvent::PRICE);
    case RequirementSlot::POPULATION: return target->raise(InfoTabEvent::POPULATION);
    case RequirementSlot::ITEM: return target->raise(InfoTabEvent::ITEM, block.slot()->subType);
    default: return;
    }
}

void RequirementColumn::setSlots(const RequirementSlots& slots) {
    setBlockCount(_blocks, slots.size(), [&](std::size_t index) {
        // Evenly spread, but never so close that two buttons overlap.
        const double count = double(slots.size());
        // The pitch never exceeds height / count. A height of 300 with four slots gives max(60,
        // min(76, 75)) = 75, so the middles run from 37.5 to 262.5.
        const double pitch = std::max(_height / (count + 1), std::min(76.0, _height / count));
        const double middle = _height / 2 + (double(index) - (count - 1) / 2) * pitch;
        auto block = addAt(make<RequirementBlock>(BLOCK_WIDTH, BLOCK_HEIGHT), {0, middle - BLOCK_HEIGHT / 2.0});
        listen(block, RequirementBlockEvent::ACTIVATE,
               [this, index] { raise(InfoTabEvent::REQUIREMENT, *_blocks[index]->slot()); });
        return block;
    });
    for (std::size_t index = 0; index < slots.size(); ++index) {
        const auto hint = slots[index].hintText();
        _blocks[index]->setSlot(slots[index]);
        _blocks[index]->setLabelText(hint.empty() ? slots[index].nameItem() : hint);
    }
}

} // namespace qm
