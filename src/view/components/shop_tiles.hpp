#pragma once

#include "game/rules/fwd.hpp"
#include "view/components/image_containers.hpp"
#include "view/widgets/texturized.hpp"

/// The rows of the two shops, for the renderers of `tile_renderers.hpp`. They take their record at any time and ignore
/// a null one; taps are the list's business.
namespace qm {

/// What both have: a separator, a framed picture, a caption, a description and an arrow.
class ShopTile : public TexturizedSprite {
public:
    void showSeparator(bool visible);
    /// The same whatever its texts.
    Rect localBounds() const override { return {0, 0, 745, _height}; }

protected:
    explicit ShopTile(int height) : _height(height) {}

    void build(const TextStyle& descriptionStyle);

    Ref<Image> _frame;
    Ref<PictureHolder> _picture;
    Ref<Label> _caption;
    Ref<Label> _description;

private:
    int _height;
    Ref<Image> _separator;
    bool _showSeparator = true;
};

/// An item, with how many the player owns.
class ItemTile : public ShopTile {
public:
    ItemTile() : ShopTile(163) {}

    const std::shared_ptr<const ItemData>& data() const { return _data; }
    void setData(std::shared_ptr<const ItemData> item);

    /// False for what is opened or worn and not kept in stock.
    static bool isCounted(const ItemData& item);

protected:
    void visualize() override;

private:
    void showData();
    void showCount();

    std::shared_ptr<const ItemData> _data;
    Ref<Label> _count;
};

/// A building, with a lock while it cannot be built in the city on screen.
class BuildingTile : public ShopTile {
public:
    BuildingTile() : ShopTile(182) {}

    const std::shared_ptr<const BuildingData>& data() const { return _data; }
    void setData(std::shared_ptr<const BuildingData> building);
    /// Asks for the tutorial's arrow if the guided quest names this building.
    void updateTutorials();

    /// Whether the guided quest names this building, and a shop may point at it now. Opens the pointer's controller.
    static bool isGuidedTo(int buildingId);
    /// No more may be built until the castle grows.
    static bool waitsForCastle(const BuildingData& building);
    static bool isLocked(const BuildingData& building);

protected:
    void visualize() override;

private:
    void showData();

    std::shared_ptr<const BuildingData> _data;
    Ref<PictureHolder> _lock;
};

} // namespace qm
