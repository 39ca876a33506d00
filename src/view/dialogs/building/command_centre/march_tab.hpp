#pragma once

#include "view/components/military/march_entry.hpp"
#include "view/windows/section.hpp"

namespace qm {

class EmptyUI;
class MarchInfoTab;
class MarchTabTile;
class ScrollContainer;

/// The command centre's page of armies on the way: the player's marches, then the notices of marches coming at his
/// places as far as the watchtower reveals them, each of the city on screen. A tap on a line shows the march's own page
/// in place of the list.
class MarchTab : public Section {
public:
    static constexpr LocalEvent<MarchEntry> INFO_CLICK{"infoClick"};
    static constexpr LocalEvent<MarchEntry> SPEED_CLICK{"speed_click"};
    static constexpr LocalEvent<std::shared_ptr<model::Task>> CANCEL_CLICK{"cancel_click"};

    bool showResources() const override { return false; }
    void clickBackHandler() override;

    /// Whether the watchtower of that level reports the entry at all.
    static bool checkLevelTower(const MarchEntry& entry, int levelTower);
    /// Whether the entry belongs on the list of the city on screen.
    static bool checkCategory(const MarchEntry& entry);

    const std::vector<Ref<MarchTabTile>>& tiles() const { return _tiles; }
    /// Null before the build.
    ScrollContainer* list() const { return _list.get(); }
    EmptyUI* plug() const { return _plug.get(); }
    MarchInfoTab* infoTab() const { return _info.get(); }
    const std::shared_ptr<model::Task>& pendingRecall() const { return _pendingRecall; }

protected:
    void visualize() override;
    void onActivate() override;

private:
    void updateMarch();
    void updateSoon();
    void createTiles();
    void checkTiles();
    void removeDeleteTiles();
    static std::string tileId(const std::string& key, bool isNotes);
    Ref<MarchTabTile> makeTile(const MarchEntry& entry);
    void placeCreated(std::vector<Weak<MarchTabTile>> created);
    void openInfo(const MarchEntry& entry);
    void closeInfo();
    void askRecall(const std::shared_ptr<model::Task>& task);

    int _levelTower = 0;
    std::vector<Ref<MarchTabTile>> _tiles;
    Ref<ScrollContainer> _list;
    Ref<EmptyUI> _plug;
    Ref<MarchInfoTab> _info;
    std::shared_ptr<model::Task> _pendingRecall;
    Token _pending;
};

} // namespace qm
