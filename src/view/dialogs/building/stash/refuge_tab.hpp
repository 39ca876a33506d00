#pragma once

#include "game/rules/fwd.hpp"
#include "platform/runtime/timer.hpp"
#include "view/windows/section.hpp"

namespace qm {

class BaseRegularButton;
class EmptyListPlug;
class LevelTile;

/// One unit type hidden in the stash: its picture on a plate with its level, its name and how many. Without a unit it
/// is an empty plate.
class RefugeUnitTile : public TexturizedSprite {
public:
    static constexpr double WIDTH = 144;

    RefugeUnitTile(std::shared_ptr<const UnitData> data, int count, bool cityTile)
        : _data(std::move(data)), _count(count), _cityTile(cityTile) {}

    int count() const { return _count; }
    void setCount(int count);
    int id() const;
    int sortId() const;
    bool cityTile() const { return _cityTile; }
    /// The level of the unit's home building in the city on screen; 1 for an event unit or without one.
    void updateLevel();
    static int levelOf(const UnitData& unit);

    Label* nameLabel() const { return _name.get(); }
    Label* countLabel() const { return _countLabel.get(); }
    LevelTile* levelBadge() const { return _badge.get(); }

protected:
    void visualize() override;

private:
    std::shared_ptr<const UnitData> _data;
    int _count;
    bool _cityTile;
    Ref<LevelTile> _badge;
    Ref<Label> _name;
    Ref<Label> _countLabel;
};

/// The stash's page: the units hidden in it in id order, and the buttons that hide more or bring them back. It guides
/// the tutorial's step of hiding units to its hide button.
class RefugeTab : public Section {
public:
    /// Counts above 0 of the units that the rules know, in ascending id order.
    static std::vector<std::pair<std::shared_ptr<const UnitData>, int>> hiddenUnits(const std::map<int, int>& wall);

    const std::vector<Ref<RefugeUnitTile>>& tiles() const { return _tiles; }
    BaseRegularButton* sendButton() const { return _send.get(); }
    BaseRegularButton* getBackButton() const { return _getBack.get(); }
    EmptyListPlug* emptyView() const { return _empty.get(); }

protected:
    void visualize() override;
    void onActivate() override;
    void onDeactivate() override;
    void finalize() override;

private:
    void refreshList();
    void checkArrow();
    void openSendDialog(bool hided);
    void onDialogClosed(const std::string& name);

    Ref<Label> _title;
    Ref<ScrollContainer> _list;
    Ref<Sprite> _bottom;
    Ref<BaseRegularButton> _send;
    Ref<BaseRegularButton> _getBack;
    Ref<EmptyListPlug> _empty;
    std::vector<Ref<RefugeUnitTile>> _tiles;
    bool _watchingClose = false;
    Timer _lateCheck{scope(), std::chrono::milliseconds(500), Timer::ONCE, [this] { checkArrow(); }};
};

} // namespace qm
