#pragma once

#include "platform/kit/list.hpp"
#include "view/widgets/texture_provider.hpp"

namespace qm {

/// A list row that holds one tile, which has `setData(item)` and `showSeparator(bool)`. The first row has no separator.
///
///     list->setRenderer<ItemListRenderer<ItemTile>>();
template <class Tile>
class TileRenderer : public ListItemRenderer {
public:
    using Factory = std::function<Ref<Tile>()>;

    explicit TileRenderer(Factory factory = [] { return make<Tile>(); }) : _factory(std::move(factory)) {}

    /// Null until the row first reaches a stage.
    Tile* tile() const { return _tile.get(); }

    void setData(const auto& item) {
        _tile->showSeparator(index() != 0);
        _tile->setData(item);
        invalidate();
    }

protected:
    void initialize() override {
        ListItemRenderer::initialize();
        listen(this, TexturizedObjectEvent::VISUALIZED, [this] { invalidate(); });
        _tile = addChild(_factory());
    }
    Size measure() const override { return _tile ? Size(_tile->width(), rowHeight(_tile->height())) : Size(); }
    virtual double rowHeight(double tileHeight) const { return tileHeight; }

private:
    Factory _factory;
    Ref<Tile> _tile;
};

template <class Tile>
using ItemListRenderer = TileRenderer<Tile>;

/// Its rows overlap.
template <class Tile>
class ShopListRenderer : public TileRenderer<Tile> {
public:
    using TileRenderer<Tile>::TileRenderer;

protected:
    double rowHeight(double tileHeight) const override { return std::max(0.0, tileHeight - 15); }
};

template <class Tile>
class AchievementListRender : public TileRenderer<Tile> {
public:
    using TileRenderer<Tile>::TileRenderer;

protected:
    double rowHeight(double) const override { return 218; }
};

} // namespace qm
