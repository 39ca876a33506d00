#pragma once

#include "game/core/panels/army.hpp"
#include "game/model/holdings.hpp"
#include "view/windows/base_dialog_tab.hpp"
#include "view/windows/panel_data.hpp"

#include <unordered_map>

namespace qm {

namespace model {
struct DefenceInfo;
}

class BackButton;
class BaseRegularButton;
class BlueTitleBand;
class Image;
class Label;
class MarshalInfoTileBase;
class MarshalUnitsComponentBase;
class ScrollContainer;

/// One squad of a joint attack: the player's own, always part of it, or an ally's that stands at one of his places
/// and that the player may take along. A still tap on the tick chooses; one elsewhere on the tile opens its marshal.
class CooperativeTile : public TexturizedSprite {
public:
    static constexpr LocalEvent<std::shared_ptr<model::DefenceInfo>> SHOW_MARSHAL_INFO{"showMarshalComponent"};
    static constexpr double HEIGHT = 130;

    /// Without a defence entry, the player's own tile with that unit total.
    explicit CooperativeTile(std::shared_ptr<model::DefenceInfo> defenceInfo = nullptr, int count = 0)
        : _defenceInfo(std::move(defenceInfo)), _count(count) {}

    bool selected() const { return _selected; }
    void setSelected(bool selected);
    const std::shared_ptr<model::DefenceInfo>& defenceInfo() const { return _defenceInfo; }
    std::string key() const;
    bool myTile() const { return !_defenceInfo; }
    /// A defender's units as its entry holds them now; the player's the march total.
    int countUnits() const;
    void updateCount(int count);

    // Null before the build.
    Image* checkBox() const;
    MarshalInfoTileBase* ownerTile() const { return _owner.get(); }
    const std::string& unitsText() const;

    double height() const override { return HEIGHT; }

protected:
    void onCreate() override;
    void visualize() override;

private:
    void showSelection();
    void toggle();

    std::shared_ptr<model::DefenceInfo> _defenceInfo;
    int _count;
    bool _selected = false;
    Ref<MarshalInfoTileBase> _owner;
    Ref<Label> _units;
    Ref<Image> _checkEnabled;
    Ref<Image> _checkDisabled;
    Ref<Image> _arrow;
};

/// The joint attack's one page: the counters, the player's squad and the allies' squads to choose from, a marshal's
/// view in place of the lists, and the bar that returns to the attack dialog or sends the attack.
class CooperativeTab : public Section {
public:
    static constexpr LocalEvent<> SHOW_CONTROL_BUTTONS{"showControlButtons"};
    static constexpr LocalEvent<> HIDE_CONTROL_BUTTONS{"hideControlButtons"};

    explicit CooperativeTab(MarchComposition march) : _march(std::move(march)) {}

    bool showResources() const override { return false; }
    void clickBackHandler() override;
    /// Closes an open marshal view and answers false, or answers true for the dialog to close.
    bool backClick();
    void nextMarshalInfo();
    void prewMarshalInfo();

    const MarchComposition& march() const { return _march; }
    const std::vector<Ref<CooperativeTile>>& defenderTiles() const { return _tiles; }
    CooperativeTile* myTile() const { return _myTile.get(); }
    CooperativeTile* activeTile() const { return _active.get(); }
    MarshalUnitsComponentBase* marshalView() const { return _view.get(); }
    bool showsList() const { return _list && _list->visible(); }
    // Null before the build.
    Label* squadsCountLabel() const { return _squadsCount.get(); }
    Label* troopsCountLabel() const { return _troopsCount.get(); }
    BaseRegularButton* selectButton() const { return _select.get(); }
    BaseRegularButton* cancelButton() const { return _cancel.get(); }
    BaseRegularButton* backButton() const { return _back.get(); }
    BaseRegularButton* attackButton() const { return _attack.get(); }

protected:
    void visualize() override;

private:
    void createTiles();
    SharedList<model::DefenceInfo> defenders() const;
    Ref<CooperativeTile> addDefenderTile(const std::shared_ptr<model::DefenceInfo>& defence);
    void updateCount();
    void onUpdateUnitCount(const std::optional<MarchComposition>& march);
    void onDefenceAdd();
    void onDefenceRemove(const std::shared_ptr<model::DefenceInfo>& removed);
    /// The tiles of the squads that came and went, after the message that brought them.
    void checkSquadsSoon();
    void checkSquads();
    void showMarshal(const std::shared_ptr<model::DefenceInfo>& defence, CooperativeTile& tile);
    void showDefender(CooperativeTile& tile);
    void showMine();
    void closeView();
    void showList(bool shown);
    void choose(bool selected);
    void attack();
    void layOutList();
    void step(int by);

    MarchComposition _march;
    std::vector<Ref<CooperativeTile>> _tiles;
    /// The keys of the squads that went since the tiles were last checked, with how many of each.
    std::unordered_map<std::string, int> _gone;
    Token _pending;
    Ref<CooperativeTile> _myTile;
    Ref<CooperativeTile> _active;
    Ref<MarshalUnitsComponentBase> _view;
    Ref<Label> _squadsCount, _troopsCount;
    Ref<BlueTitleBand> _troopsTitle, _reinforcementTitle;
    Ref<ScrollContainer> _list;
    Ref<ScrollContainer> _viewScroll;
    Ref<BaseRegularButton> _select, _cancel, _back, _attack;
};

/// Chooses the allies' squads that march with the player's own on a wonder or an obelisk, over the attack dialog.
class CooperativeDialog : public WithData<BaseDialogTab, MarchComposition> {
public:
    static constexpr auto SHOW_MARSHAL_INFO = CooperativeTile::SHOW_MARSHAL_INFO;
    static constexpr int PAGE_TOP = 105;

    CooperativeTab* page() const { return _page.get(); }
    BackButton* previousButton() const { return _previous.get(); }
    BackButton* nextButton() const { return _next.get(); }

protected:
    void initialize() override;
    void visualize() override;
    void updateSize(int width, int height) override;

private:
    void showControlButtons(bool shown);

    Ref<CooperativeTab> _page;
    Ref<BackButton> _previous;
    Ref<BackButton> _next;
};

} // namespace qm
