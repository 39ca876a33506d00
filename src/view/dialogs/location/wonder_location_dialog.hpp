#pragma once

#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/world.hpp"
#include "view/dialogs/location/location_popup.hpp"

namespace qm {

class BaseRegularButton;

/// What the state row shows: the pop-up's own, since a record may be newer than the cell.
struct WonderRowState {
    int state = 0;
    int time = 0; ///< server time at which it ends
};

/// A row of the wonder pop-up: its holder, its state with the time left, or the squads that defend it.
class WonderLocationTile : public TexturizedSprite {
public:
    static constexpr int WIDTH = 672;
    static constexpr int HEIGHT = 80;
    static constexpr std::string_view WONDER_STATE_ICON = "wonder_location_ico_";
    enum Kind { OWNER_TYPE = 0, NO_OWNER_TYPE = 1, STATE_TYPE = 2, REINFORCEMENT_TYPE = 3 };

    using State = WonderRowState;

    WonderLocationTile(Kind kind, std::shared_ptr<model::WorldLocation> cell, State state = {})
        : _kind(kind), _cell(std::move(cell)), _state(state) {}

protected:
    void visualize() override;

private:
    void addOwner(const Ref<Label>& caption);
    void addState(const Ref<Label>& caption);
    void addReinforcements(const Ref<Label>& caption);
    void showTimeLeft();

    Kind _kind;
    std::shared_ptr<model::WorldLocation> _cell;
    State _state;
    Ref<Label> _timeLeft;
};

/// A wonder or an obelisk: its holder, its state and its defenders, the way into the wonder's dialog, and the four
/// marches. It asks for the place's record whenever that may have changed, and follows newer cells of the place.
class WonderLocationDialog : public LocationPopup {
protected:
    const PopupRow& row() const override;
    void initializeContent() override;
    std::string title() const override;
    std::string_view openingSound() const override;

    /// The level badge at the picture's corner.
    virtual void addLevel(View& frame);

private:
    void update();
    void layButtonsOut(double below);
    void requestInfo();
    void onInfo(const std::shared_ptr<LocationInfoDataObject>& info);
    void onHeldChanged();
    void onWorldCells(const WorldCells& cells);
    void onAllianceCells(const AllianceMapChanges& changes);
    void replaceCell(std::shared_ptr<model::WorldLocation> cell);
    void onTick();
    void take(int level, int state, int time);

    std::shared_ptr<LocationInfoDataObject> _info;
    /// Level, state and its end as last told, by the cell or by a record.
    int _level = 0, _state = 0, _time = 0;
    Ref<Label> _badgeValue;
    Ref<BookmarkToggle> _bookmark;
    Ref<WonderLocationTile> _ownerRow, _stateRow, _reinforceRow;
    double _rowsTop = 0;
    Ref<BaseRegularButton> _view, _reinforce, _attack, _spy, _joint;
};

/// The same for an obelisk, which has no level to show.
class ObelusLocationDialog : public WonderLocationDialog {
protected:
    void addLevel(View&) override {}
};

} // namespace qm
