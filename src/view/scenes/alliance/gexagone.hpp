#pragma once

#include "game/model/world_location.hpp"
#include "view/graphics/sprite_sex.hpp"
#include "view/scenes/alliance/background_map.hpp"

namespace qm {

class AllianceEmblems;
class GexagoneHint;
class TimelineContainer;

/// One hex of the alliance map, drawing the cell that the cache handed out: the holder's colour, the borders toward
/// other holders, the icon of a temple, wonder or obelisk, the holder's emblem in its pin and, under a truce, the pact
/// effect. Temple, wonder and obelisk take taps, which open their pop-up, and show a hint while hovered.
class ImageGexagone : public SpriteSEX {
public:
    /// The picture's size; the grid's steps are a little smaller, so that neighbours overlap.
    static constexpr int PICTURE_WIDTH = 128;
    static constexpr int PICTURE_HALF_WIDTH = 64;
    static constexpr int PICTURE_HEIGHT = 92;
    static constexpr int PACT_EFFECT = 42;

    /// Where a hex puts what it shows above all hexes, at its own place: the emblems, so that those of one alliance
    /// are drawn as one, and the pact effects, whose frames would otherwise redraw every hex.
    struct Overlays {
        Weak<Sprite> emblems;
        Weak<Sprite> effects;
    };

    ImageGexagone(int column, int row, Weak<BaseScene> scene, Weak<AllianceEmblems> emblems, Overlays overlays)
        : _column(column),
          _row(row),
          _scene(std::move(scene)),
          _emblems(std::move(emblems)),
          _overlays(std::move(overlays)) {}

    int sectorX() const { return _column; }
    int sectorY() const { return _row; }
    const std::string& key() const { return _key; }
    const std::shared_ptr<model::AllianceLocation>& cell() const { return _cell; }

    /// Redraws the parts whose values have changed.
    void update();
    void finalize() { dispose(); }

    // What it shows, for its tests and the driver.
    const Image* fill() const { return _fill.get(); }
    const Image* borderImage() const { return _border.get(); }
    const Image* icon() const { return _icon.get(); }
    const Image* emblem() const { return _emblem.get(); }
    bool showsPactEffect() const { return _effect != nullptr; }
    GexagoneHint* hint() const { return _hint.get(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    bool isAllianceSite() const;
    void updateFill();
    void updateShadow();
    void updateBorder();
    void updateIcon();
    void updateEmblem();
    void updatePactEffect();
    void showEmblem(const Texture& framed);
    void removeEmblem();
    void onStateTick();
    void onLocationInfo(const LocationInfoDataObject& info);
    void onClick();
    void showHint();
    void removeHint();

    int _column;
    int _row;
    std::string _key;
    Weak<BaseScene> _scene;
    Weak<AllianceEmblems> _emblems;
    Overlays _overlays;
    std::shared_ptr<model::AllianceLocation> _cell;

    int _drawnColor = -1;
    std::string _drawnBorder;
    std::string _drawnShadow;
    int _drawnType = 0;
    int _drawnAllianceId = 0;
    std::string _drawnIcon;
    std::string _emblemName; ///< whose framed picture it holds, or waits for

    Ref<Image> _fill;
    Ref<Image> _shadow;
    Ref<Image> _border;
    Ref<Image> _icon;
    Ref<Image> _emblem;
    Ref<GexagoneHint> _hint;
    Ref<Sprite> _effectHolder;
    Ref<TimelineContainer> _effect;
    bool _ticking = false;
    Token _emblemWait;
};

/// The hexes in view, kept in the map's extent, and sorted so that lower ones lie in front.
class GexagoneMap : public BackgroundMap {
public:
    static constexpr int MARGIN = 100;

    GexagoneMap(Weak<BaseScene> scene, Weak<AllianceEmblems> emblems)
        : BackgroundMap(std::move(scene)), _emblems(std::move(emblems)) {}

    /// The top-left corner of a hex: even rows, negative ones too, are shifted by half a picture.
    static Point calculatePosition(int column, int row);

    void finalise() override;
    ImageGexagone* gexagoneAt(int column, int row) const;
    /// Over the hexes and under the cities.
    const Ref<Sprite>& emblemLayer() const { return _emblemLayer; }
    const Ref<Sprite>& effectLayer() const { return _effectLayer; }

protected:
    void onCreate() override;
    TileGrid grid() const override;
    int sceneLayer() const override;
    Ref<DisplayObject> createTile(int column, int row) override;
    void onRangeChanged() override { scheduleSort(); }

private:
    void scheduleSort();

    Weak<AllianceEmblems> _emblems;
    Ref<Sprite> _emblemLayer;
    Ref<Sprite> _effectLayer;
    Token _sort;
};

} // namespace qm
