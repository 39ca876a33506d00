#pragma once

#include "platform/kit/list.hpp"
#include "view/widgets/small_components.hpp"

#include <optional>

namespace qm {

struct UnitData;

/// One unit type of the training list, with the level that the camp's page gives it.
struct UnitListItem {
    std::shared_ptr<const UnitData> unitData;
    int level = 0;
    int index = 0;
    std::optional<int> count; ///< at home in the city on screen; none without any
};

/// The unit that was chosen.
struct UnitChoice {
    std::shared_ptr<const UnitData> tileData;
    int level = 0;
};

/// A tile of the training list: picture, level badge, name, and the count at home.
class UnitTile : public TexturizedSprite {
public:
    void setData(const UnitListItem& item);
    void showSeparator(bool) {}

    /// "(12 units)", or nothing without any.
    void updateCount(int count);

    int id() const;
    const UnitData* unitData() const { return _item.unitData.get(); }
    int level() const { return _item.level; }
    bool locked() const { return _locked; }
    /// Null before the build.
    Label* countLabel() const { return _count.get(); }

protected:
    void visualize() override;

private:
    void update();
    /// Whole, however long: smaller, or on two lines.
    void showName(const std::string& name);

    UnitListItem _item;
    bool _locked = false;
    std::string _pictureUrl;
    Ref<Image> _frame;
    Ref<ImageURL> _picture;
    Ref<LevelTileComponent> _badge;
    Ref<Label> _name;
    Ref<Label> _count;
    Ref<Image> _end;
};

/// The grid of unit types that the camp can train. A tap or a preselection raises TILE_CLICK.
class UnitList : public TexturizedSprite {
public:
    static constexpr LocalEvent<UnitChoice> TILE_CLICK{"tileClick"};

    UnitList(int contentWidth, int contentHeight) : _contentWidth(contentWidth), _contentHeight(contentHeight) {}

    void createTiles(const std::vector<std::shared_ptr<const UnitData>>& units, const std::vector<int>& levels);
    void removeTiles();
    /// Chooses the unit as a tap would, if the list holds it.
    void showUnitById(int unitId);
    /// The counts at home, from the city on screen.
    void updateUnits();
    /// The tiles point the tutorial's arrow themselves.
    void updateAnimation() {}

    const std::shared_ptr<const UnitData>& tileData() const { return _choice.tileData; }
    void setTileData(std::shared_ptr<const UnitData> unit) { _choice.tileData = std::move(unit); }
    int level() const { return _choice.level; }

    List<UnitListItem>* list() const { return _list.get(); }

protected:
    void visualize() override;

private:
    void choose(const UnitListItem& item);

    int _contentWidth;
    int _contentHeight;
    UnitChoice _choice;
    Ref<List<UnitListItem>> _list;
};

} // namespace qm
