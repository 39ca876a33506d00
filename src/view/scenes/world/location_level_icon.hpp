#pragma once

#include "game/core/fwd.hpp"
#include "view/scenes/location_level.hpp"

#include <memory>

namespace qm {

/// The level badge over a world location: "levelLocation" with the level, or the infinity sign for the temple and
/// the obelisks, in digits of the world atlas, and behind it the alliance status icon of a city. The world map has
/// loaded its atlas before it makes any, so a badge never loads one.
class LocationLevelIcon : public LocationLevel {
public:
    explicit LocationLevelIcon(std::shared_ptr<const LocationDataObject> record) : _record(std::move(record)) {}

    /// Replaces the status icon, behind the background.
    void addAliance(Texture texture);
    void removeAliance();
    bool hasAliance() const { return bool(_alliance); }
    /// Before its owner removes and disposes it.
    void destroy();

protected:
    struct Offsets {
        int levelX = -27;
        int levelY = 0;
        int allianceX = -20;
        int allianceY = -20;
    };

    void onCreate() override;
    void onDispose() override;
    virtual Offsets offsets() const { return {}; }

    Size bgSize() const override { return _background ? _background->naturalSize() : Size(); }
    bool isAtlasReady() const override;
    /// Lays the digits out again with the remembered text.
    void loadTextureAtlas() override { adjustLevelText(); }
    Texture getTexture(const std::string& name) const override;

private:
    std::shared_ptr<const LocationDataObject> _record;
    Ref<Image> _background;
    Ref<Image> _alliance;
};

/// The badge of the phones and tablets, a little larger in its digits' spacing and never touchable.
class LocationLevelIconIphone : public LocationLevelIcon {
public:
    using LocationLevelIcon::LocationLevelIcon;

protected:
    void onCreate() override;
    Shifts shifts() const override { return {.x = 2, .xInf = 2, .y = 3}; }
    Offsets offsets() const override { return {.levelX = -39, .levelY = -10, .allianceX = -6, .allianceY = -6}; }
};

/// The badge that the world map shows: the device one.
Ref<LocationLevelIcon> makeLocationLevelIcon(std::shared_ptr<const LocationDataObject> record);

} // namespace qm
