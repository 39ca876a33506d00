#pragma once

#include "game/core/events/hud.hpp"
#include "view/widgets/fitted_text.hpp"
#include "view/windows/base_panel.hpp"

namespace qm {

/// Points from the edge of the world map to the player's city while that is out of view. The map places it with
/// HOME_POINTER_PLACE. A tap leads home; a drag pans the map.
class WorldHomePointerPanel : public BasePanel {
public:
    /// Which of the eight arrows, clockwise from the left one, stands for an angle in degrees. The four along the
    /// axes take 65 degrees each, the diagonals 25.
    static int directionIndex(double angle);

protected:
    void initialize() override;
    void visualize() override;

private:
    void setPointerCoords(const HomePointerCoords& coords);
    void showCoords();
    /// Slides the pointer sideways off any of the HUD's icons that it would cover.
    void keepClearOfIcons();
    void onHomeTouch(const TouchEvent& event);

    HomePointerCoords _coords;
    Ref<Image> _arrow;
    Ref<FittedText> _distance;
};

/// Turns in the middle of the screen while the map's sectors load.
class LoadingMapPanel : public BasePanel {
public:
    int layer() const override { return UILayerManager::TOP_LAYER; }

protected:
    void visualize() override;
    void updateSize(int width, int height) override { setPosition(width / 2, height / 2); }

private:
    void tweenStart();

    Ref<Image> _picture;
};

} // namespace qm
