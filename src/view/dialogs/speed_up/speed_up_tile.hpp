#pragma once

#include "game/managers/item/shop_manager.hpp"
#include "platform/kit/scroll_container.hpp"
#include "view/widgets/buttons.hpp"

#include <set>

namespace qm {

/// An item on offer, to use if the player owns one and otherwise to buy. A tap raises TILE_USE_CLICK or TILE_BUY_CLICK
/// on the manager bus. After a use it takes no further tap until its count changes or the server refuses.
class SpeedUpTile : public TexturizedSprite {
public:
    static constexpr int WIDTH = 720;

    struct Options {
        double descriptionWidth = WIDTH - 164;
        bool clicks = true; ///< a tap makes a sound
    };

    SpeedUpTile(std::shared_ptr<const ItemData> item, Options options, bool isLast)
        : _itemData(std::move(item)), _options(options), _isLast(isLast) {}

    int id() const { return _itemData->id; }
    /// The corner of a recommended tile is never taken away.
    void recommend() { _corner->setVisible(true); }
    const Ref<BaseRegularButton>& button() const { return _button; }

protected:
    void visualize() override;

private:
    void update();
    void showAction();
    void onButton();
    void unlock() { _isLocked = false; }

    std::shared_ptr<const ItemData> _itemData;
    Options _options;
    bool _isLast;
    int _itemCount = -1;
    bool _isLocked = false;
    Ref<Image> _corner;
    Rect _actionArea;
    Ref<View> _terms;
    Ref<BaseRegularButton> _button;
};

/// A scrolling column of those tiles. It is made where the GUI textures are in.
class SpeedUpTileList : public ScrollContainer {
public:
    SpeedUpTileList(const Rect& area, SpeedUpTile::Options options) : _area(area), _options(options) {}

    /// Keeps the tiles while the items stay the same, and tells whether it had to make new ones.
    bool show(const ShopManager::Items& items, const std::set<int>& recommendedIds);
    const std::vector<Ref<SpeedUpTile>>& tiles() const { return _tiles; }

protected:
    void onCreate() override;

private:
    Rect _area;
    SpeedUpTile::Options _options;
    std::vector<Ref<SpeedUpTile>> _tiles;
};

} // namespace qm
