#pragma once

#include "game/model/holdings.hpp"
#include "view/components/military/squad_tiles.hpp"
#include "view/windows/section.hpp"

#include <unordered_map>
#include <unordered_set>

namespace qm {

class BlueTitleBand;
class DialogTabsBar;
class EmptyUI;
class InfoAlliesTab;
class InfoReinforcementTab;
class ScrollContainer;

/// A page of squads away from home: the player's standing elsewhere and his allies' standing at his places, both or
/// either by the sub-tabs. A tap on a squad shows its page in place of the list.
///
/// Without a position it is the command centre's page, for every place, and names itself and the squad page shown.
/// With one it lists the squads at that position alone, under its dialog's caption; where the position is none of the
/// player's places no ally stands there, so the sub-tabs are left out and the player's own squads are listed.
class AlliesTab : public Section {
public:
    enum Filter { ALL = 0, MINE = 1, ALLIES = 2 };

    explicit AlliesTab(std::optional<Point> position = {}) : _position(position) {}

    bool showResources() const override { return false; }
    void clickBackHandler() override;

    int filter() const { return _filter; }
    int rebuilds() const { return _rebuilds; }
    const std::vector<Ref<ReinforcementTile>>& reinforcementTiles() const { return _reinforcements; }
    const std::vector<Ref<AlliesTile>>& alliesTiles() const { return _allies; }
    // Null before the build.
    ScrollContainer* list() const { return _list.get(); }
    EmptyUI* plug() const { return _empty.get(); }
    /// Null without the sub-tabs.
    DialogTabsBar* tabs() const { return _tabs.get(); }
    /// Whether the position is one of the player's places; always with no position.
    bool ownLocation() const { return _ownLocation; }
    InfoAlliesTab* alliesInfo() const { return _alliesInfo.get(); }
    InfoReinforcementTab* reinforcementInfo() const { return _reinforcementInfo.get(); }

protected:
    void visualize() override;
    void onActivate() override;

private:
    template <class Tile>
    using Kept = std::unordered_map<const void*, Ref<Tile>>;

    void rebuildSoon();
    void createList();
    /// The lines that may stand again, by their squad's record.
    template <class Tile>
    Kept<Tile> keep(std::vector<Ref<Tile>>& tiles) const;
    /// The kept line of `squad`, or a new one that waits to come into sight.
    template <class Tile, class Info>
    Ref<Tile> lineOf(Kept<Tile>& kept, const std::shared_ptr<Info>& squad);
    /// Builds a line that has come into sight, which `open` then shows the squad of when it is tapped.
    template <class Tile>
    void buildLine(Tile& tile, void (AlliesTab::*open)(const std::shared_ptr<typename Tile::Record>&));
    void buildInSight();
    void onTab(int tabId);
    void openAllies(const std::shared_ptr<model::DefenceInfo>& defence);
    void openReinforcement(const std::shared_ptr<model::ReinforceInfo>& reinforce);
    void showDetail(Section& page);
    void closeAlliesInfo();
    void closeReinforcementInfo();
    void restoreList();
    /// The squads that the page lists: the player's own lists, or those at the position, which `here` then holds.
    const SharedList<model::ReinforceInfo>& reinforcements(SharedList<model::ReinforceInfo>& here) const;
    const SharedList<model::DefenceInfo>& defences(SharedList<model::DefenceInfo>& here) const;
    void setPageCaption(std::string caption);

    std::optional<Point> _position;
    bool _ownLocation = true;
    int _filter = ALL;
    int _rebuilds = 0;
    Token _pending;
    /// The squads told changed since the last build.
    std::unordered_set<const void*> _changed;
    Ref<DialogTabsBar> _tabs;
    Ref<ScrollContainer> _list;
    Ref<BlueTitleBand> _reinforcementsHeader, _alliesHeader;
    Ref<EmptyUI> _empty;
    std::vector<Ref<ReinforcementTile>> _reinforcements;
    std::vector<Ref<AlliesTile>> _allies;
    Ref<InfoAlliesTab> _alliesInfo;
    Ref<InfoReinforcementTab> _reinforcementInfo;
};

} // namespace qm
