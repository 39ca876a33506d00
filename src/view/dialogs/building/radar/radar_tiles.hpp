#pragma once

#include "game/protocol/records/fwd.hpp"
#include "platform/kit/list.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

class HyperLinkEX;
class LevelTextUI;
namespace model {
struct WorldLocation;
}

/// What a radar result asks for: a march of a kind, or ("") the place on the world map.
struct RadarGoto {
    int x = 0;
    int y = 0;
    std::string type;
    std::shared_ptr<model::WorldLocation> location; ///< none for the map
    std::string analyticLocType;
};

/// One found location on a row of the radar's list.
struct RadarRow {
    int type = 0; ///< of the whole list
    std::shared_ptr<LocationDataObject> model;
    bool separatorVisibility = true;
};

/// A found location: its picture and level, its names, coordinates and distance, and the three march buttons. A row
/// reused for another location takes it through `update`.
class RadarBaseTile : public TexturizedSprite {
public:
    static constexpr int WIDTH = 144;
    static constexpr int HEIGHT = 180;
    static constexpr double ROW_WIDTH = 720;

    explicit RadarBaseTile(std::shared_ptr<LocationDataObject> data) : _data(std::move(data)) {}

    void update(std::shared_ptr<LocationDataObject> data);
    void setSeparatorVisibility(bool visible);

    const LocationDataObject& data() const { return *_data; }
    const std::string& source() const { return _source; }
    Label* firstLine() const { return _first.get(); }
    Label* secondLine() const { return _second.get(); }
    Label* distanceLabel() const { return _distance.get(); }
    HyperLinkEX* link() const { return _link.get(); }
    Button* attackButton() const { return _attack.get(); }
    Button* spyButton() const { return _spy.get(); }
    Button* reinforceButton() const { return _reinforce.get(); }
    DisplayObject* separator() const { return _separator.get(); }
    LevelTextUI* levelBadge() const { return _level.get(); }

    virtual std::string analyticLocationType() const { return "wild"; }

protected:
    void visualize() override;
    /// The kind's picture, level and texts from the record.
    virtual void fill() = 0;
    /// The kind's second line, in its style.
    virtual void addNameLabel();
    struct Enabled {
        bool attack = true;
        bool spy = true;
        bool reinforce = true;
    };
    virtual Enabled updateButtons() const = 0;

    /// Whether the owner is in the player's alliance.
    bool ownerIsAlly() const;
    /// Sets `_source` to the kind's picture at that level.
    void pickIcon(int level, bool fire = false);

    std::shared_ptr<LocationDataObject> _data;
    std::string _source;
    int _levelShown = 0;
    std::string _firstText;
    std::string _secondText;
    Ref<Label> _second;

private:
    void show();
    void showPicture();
    void tapped(std::string type);

    struct IconKey {
        int type;
        int level;
        bool fire;
        bool operator==(const IconKey&) const = default;
    };
    struct KnownIcon {
        IconKey key;
        std::string source;
    };
    /// The paths that this row has worked out, the latest last: the few levels of a search come round again.
    std::vector<KnownIcon> _knownIcons;

    bool _separatorVisible = true;
    Ref<Image> _separator;
    Ref<ImageURL> _picture;
    Ref<LevelTextUI> _level;
    Ref<Label> _first;
    Ref<HyperLinkEX> _link;
    Ref<Label> _distance;
    Ref<Button> _attack;
    Ref<Button> _spy;
    Ref<Button> _reinforce;
};

/// A city (3) or an enemy camp (9).
class RadarCityEnemyTile : public RadarBaseTile {
public:
    using RadarBaseTile::RadarBaseTile;

protected:
    void fill() override;
    Enabled updateButtons() const override;
};

/// A food, metal, wood or stone location (5 to 8).
class RadarLocationTile : public RadarBaseTile {
public:
    using RadarBaseTile::RadarBaseTile;

protected:
    void fill() override;
    void addNameLabel() override;
    Enabled updateButtons() const override;
};

/// Holds the tile of the kind that its first row asks for, and hands it each later row.
class RadarBaseTileRenderer : public ListItemRenderer {
public:
    void setData(const RadarRow& row);
    RadarBaseTile* tile() const { return _tile.get(); }

protected:
    Size measure() const override { return {RadarBaseTile::ROW_WIDTH, RadarBaseTile::HEIGHT}; }

private:
    Ref<RadarBaseTile> _tile;
    int _kind = -1;
};

/// The radar's result: a list of at most 100 found locations in the order given, which makes rows only for those on
/// screen.
class RadarTilesContainer : public Sprite {
public:
    static constexpr BubblingEvent<RadarGoto> GOTO_CLICK{"gotoClick"};
    static constexpr std::string_view ATTACK = "attack";
    static constexpr std::string_view SPY = "spy";
    static constexpr std::string_view REINFORCE = "reinforce";
    static constexpr int MAX_ITEMS = 100;

    RadarTilesContainer(std::vector<std::shared_ptr<LocationDataObject>> list, int id, double width, double height)
        : _locations(std::move(list)), _id(id), _size(width, height) {}

    /// The rows, once it has been on a stage.
    static std::vector<RadarRow> rowsOf(const std::vector<std::shared_ptr<LocationDataObject>>& list, int id);
    List<RadarRow>* list() const { return _list.get(); }

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    std::vector<std::shared_ptr<LocationDataObject>> _locations;
    int _id;
    Size _size;
    Ref<List<RadarRow>> _list;
};

} // namespace qm
