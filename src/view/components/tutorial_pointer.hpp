#pragma once

#include "game/core/events/quest.hpp"
#include "view/widgets/texturized.hpp"
#include "view/widgets/texturized_movie_clip.hpp"

namespace qm {

/// The tutorial's pulsing circle with an arrow from its centre. Its origin is the circle's top left corner. Touches go
/// through it, and it adds nothing to the size of the view that holds it.
///
/// A dialog never makes one, but asks for the one of "questWindowHelpDialog" through the static functions.
class TutorialPointer : public TexturizedSprite {
public:
    /// Half the circle's side.
    static constexpr int RADIUS = 68;
    /// How far the arrow reaches from the circle's centre: the length of its picture.
    static constexpr int ARROW_LENGTH = 190;

    /// Degrees, clockwise from the right: 90 lays the arrow below the circle. Restarts both animations.
    void pointAt(Point corner, double rotation);

    /// Puts the pointer into a view, opening its controller if need be. A repeated request costs nothing, and one made
    /// while no quest is guided is ignored.
    static void showIn(DisplayPtr target, Point corner, double rotation, bool noUpdateLayer = false);
    /// The same, centred on a control and inside that control's parent.
    static void showOn(DisplayPtr control, double rotation);
    /// Leaves it to the manager of the guided quest whether the pointer goes there.
    static void offer(DisplayPtr target, Point corner, double rotation, bool noUpdateLayer = false);
    static void remove() { dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW); }

    static TextureNames textureNames() { return {"tutorial_arrow0001", "tutorial_circle0001"}; }
    TextureNames listTextureNames() const override { return textureNames(); }
    Rect localBounds() const override { return {RADIUS, RADIUS, 0, 0}; }

protected:
    void onCreate() override;
    void visualize() override;
    Rect drawnBounds() const override { return Sprite::localBounds(); }

private:
    double _arrowRotation = 0;
    Ref<TexturizedMovieClip> _circle;
    Ref<TexturizedMovieClip> _arrow;
};

} // namespace qm
