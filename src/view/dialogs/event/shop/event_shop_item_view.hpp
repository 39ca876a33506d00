#pragma once

#include "view/widgets/texturized_controls.hpp"

namespace qm {

struct ItemData;
class PreviewFrame;
class EventMoneyBar;

namespace model {
struct BaseGlobalEventInfo;
} // namespace model

/// One item or one builder of the event's shop: what the player owns, the price in the event's money, and the buy
/// button. The managers test the balance; the view only redraws from their notices.
class EventShopItemView : public TexturizedScrollContainer {
public:
    /// `itemData` null and `targetBuilderId` N for builder N; -1 for an item.
    EventShopItemView(std::shared_ptr<const ItemData> itemData, int targetBuilderId, int contentWidth,
                      int contentHeight)
        : _itemData(std::move(itemData)),
          _targetBuilderId(targetBuilderId),
          _contentWidth(contentWidth),
          _contentHeight(contentHeight) {}

    bool isBuilder() const { return !_itemData; }
    std::string ownedText() const;
    std::string priceText() const;
    /// Null before the build.
    Button* buyButton() const;
    bool ownedShown() const;

protected:
    void visualize() override;

private:
    void update();
    void updateItemCount();
    void buy();
    int price() const;
    bool isCitySkin() const;

    std::shared_ptr<const ItemData> _itemData;
    int _targetBuilderId;
    int _contentWidth;
    int _contentHeight;
    std::shared_ptr<const model::BaseGlobalEventInfo> _event;

    Ref<PreviewFrame> _picture;
    Ref<View> _ownedPanel;
    Ref<Label> _ownedLabel;
    Ref<EventMoneyBar> _priceBar;
    Ref<Label> _description;
};

} // namespace qm
