#pragma once

#include "game/model/troops.hpp"
#include "view/widgets/labels.hpp"
#include "view/windows/section.hpp"

namespace qm {

class ImageURL;
class LevelTextUI;
class ScrollContainer;
struct LocationData;

/// One wild location that the city on screen holds: its kind, level and picture, where it is and how far, what it
/// yields an hour, and the squads standing there; a tap lists them, the coordinates go to the map, and its buttons
/// send a reinforcement or give it up.
class LocationTile : public TexturizedSprite {
public:
    static constexpr LocalEvent<std::shared_ptr<model::LocationInfo>> MOVE_TO_LOCATION{"moveToLocation"};
    static constexpr double WIDTH = 720;

    explicit LocationTile(std::shared_ptr<model::LocationInfo> info) : _info(std::move(info)) {}

    const std::shared_ptr<model::LocationInfo>& info() const { return _info; }
    /// Counts the squads at the location again.
    void updateReinforce();
    void setShowSeparator(bool visible);

    /// The hourly yield of its level, as the line under the caption says it; empty without one.
    static std::string productionText(const LocationData& kind, int level);

    // Null before the build.
    Label* captionLabel() const { return _caption.get(); }
    Label* distanceLabel() const { return _distance.get(); }
    Label* plusLabel() const { return _plus.get(); }
    Label* squadLine() const { return _squads.get(); }
    HyperLinkEX* link() const { return _link.get(); }
    Button* reinfButton() const { return _reinforce.get(); }
    Button* deleteButton() const { return _delete.get(); }
    Image* separator() const { return _separator.get(); }

protected:
    void visualize() override;

private:
    void onTouch(const TouchEvent& event);
    void onLink();
    void askRemove();
    void reinforce();

    std::shared_ptr<model::LocationInfo> _info;
    bool _showSeparator = true;
    /// Whether the coordinates' own touch moved: a drag over the rest of the tile leaves the link alone.
    bool _linkMoved = false;
    Ref<Label> _caption, _distance, _plus, _squads;
    Ref<HyperLinkEX> _link;
    Ref<Button> _reinforce, _delete;
    Ref<Image> _separator;
};

/// The prefecture's page of the wild locations that the city on screen holds, under how many it may hold.
class LocationTab : public Section {
public:
    bool showResources() const override { return true; }
    void clickBackHandler() override;

    /// How many wild locations the city's prefecture lets it hold.
    static int captureLimit();
    static std::string titleText(int limit);

    const std::vector<Ref<LocationTile>>& tiles() const { return _tiles; }
    Label* title() const { return _title.get(); }
    /// Null before the build.
    DisplayObject* emptyPanel() const { return _empty.get(); }

protected:
    void visualize() override;
    void onActivate() override;

private:
    void rebuild();
    void refreshSquadsSoon();

    Ref<Label> _title;
    Ref<ScrollContainer> _list;
    Ref<Sprite> _empty;
    std::vector<Ref<LocationTile>> _tiles;
    Token _pending;
};

} // namespace qm
