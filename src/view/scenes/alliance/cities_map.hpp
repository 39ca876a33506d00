#pragma once

#include "game/model/world_location.hpp"
#include "platform/display/image.hpp"
#include "view/graphics/sprite_sex.hpp"

#include <vector>

namespace qm {

class BaseScene;
class GexagoneHint;

/// A city on the alliance map: the mark of its kind, centred on the city's place. The own city's takes taps and
/// hovering; the others take no touches.
class ImageCity : public SpriteSEX {
public:
    ImageCity(int type, int worldX, int worldY) : _type(type), _worldX(worldX), _worldY(worldY) {}

    int type() const { return _type; }
    void updatePosition(int worldX, int worldY);
    /// The mark's top-left corner.
    Point corner() const { return position(); }

protected:
    void onCreate() override;

private:
    int _type;
    int _worldX;
    int _worldY;
    Ref<Image> _picture;
};

/// The cities of the alliance map, over the hexes: the own city above the marks of the alliance's other members, which
/// the setting `amc` shows or hides. The own city shows its hint while hovered, and a tap on it opens the city.
class CitiesMap : public Sprite {
public:
    /// Where a member's mark stands from the member's mapped place.
    static constexpr Point MEMBER_OFFSET{-16, -16};
    /// Where the own city's hint stands from the mark's corner.
    static constexpr Point HINT_OFFSET{-45, -25};

    explicit CitiesMap(Weak<BaseScene> scene) : _scene(std::move(scene)) {}

    void finalise();

    ImageCity* myCity() const { return _myCity.get(); }
    const std::vector<Ref<Image>>& members() const { return _members; }
    GexagoneHint* hint() const { return _hint.get(); }
    const std::shared_ptr<model::AllianceLocation>& myCityCell() const { return _myCityCell; }

protected:
    void onCreate() override;

private:
    void addMembers();
    void removeMembers();
    void buildMyCityCell();
    void onSettingsUpdate();
    void showHint();
    void removeHint();
    void onMyCityClick();

    Weak<BaseScene> _scene;
    Ref<ImageCity> _myCity;
    std::vector<Ref<Image>> _members;
    Ref<GexagoneHint> _hint;
    std::shared_ptr<model::AllianceLocation> _myCityCell;
    bool _shown = false;
};

} // namespace qm
