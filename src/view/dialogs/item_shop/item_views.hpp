#pragma once

#include "game/rules/item_data.hpp"
#include "view/components/action_bars.hpp"
#include "view/widgets/texturized_controls.hpp"

/// The third level of an item tab: the card of one item.
namespace qm {

class BaseItemUI : public TexturizedScrollContainer {
public:
    static constexpr int OFFSET = 24;

    explicit BaseItemUI(Size size) : _size(size) {}

    /// Null until one has been given.
    const std::shared_ptr<const ItemData>& item() const { return _data; }
    void setNewData(std::shared_ptr<const ItemData> item);
    /// Follows the inventory and the city's skin.
    void updateButtons();

protected:
    void visualize() override;

    /// Adds what the player can do with the item, beside its picture.
    virtual void addActions() = 0;
    virtual void showCount(int count) = 0;

    bool isSkin() const;
    static std::string ownedText(int count);

    std::shared_ptr<const ItemData> _data;
    Ref<DisplayObject> _picture;
    Ref<Image> _countBox;
    Ref<FittedLabel> _countLabel;

private:
    void fill();
    void addTexts();

    Size _size;
    bool _built = false;
};

/// Sells it for crystals.
class ShopItemUI : public BaseItemUI {
public:
    using BaseItemUI::BaseItemUI;

private:
    void addActions() override;
    void showCount(int count) override;

    Ref<PurchaseBar> _purchaseBar;
};

/// Uses it; a city skin is put on or taken off.
class MyItemUI : public BaseItemUI {
public:
    using BaseItemUI::BaseItemUI;

private:
    void addActions() override;
    void showCount(int count) override;
    bool isInstalled() const;
    void use();

    Ref<BaseRegularButton> _useButton;
    Ref<Label> _useLabel;
};

} // namespace qm
