/*
 * Draws a circle clip with an arrow clip that turns about its left edge, and passes requests for
 * such a pointer on, either to the tutorial arrow's controller or, for an offer, as a quest event.
 * Corner and angle may be set before the build: they are kept and applied once the clips exist.
 */
#include "view/components/tutorial_pointer.hpp"

#include "game/managers/action/tutorial_arrow.hpp"

namespace qm {

void TutorialPointer::onCreate() {
    TexturizedSprite::onCreate();
    setTouchable(false);
}

void TutorialPointer::visualize() {
    _circle = add<TexturizedMovieClip>(9, "tutorial_circle", 18);
    _arrow = add<TexturizedMovieClip>(19, "tutorial_arrow", 30);
    _arrow->setPivot(0, _arrow->height() / 2);
    _arrow->setPosition(_circle->bounds().center());
    pointAt(position(), _arrowRotation);
}

void TutorialPointer::pointAt(Point corner, double rotation) {
    setPosition(corner);
    _arrowRotation = rotation;
    if (!_arrow) return;
    _arrow->setRotation(toRadians(rotation));
    _arrow->gotoAndPlay(0);
    _circle->gotoAndPlay(0);
}

void TutorialPointer::showIn(DisplayPtr target, Point corner, double rotation, bool noUpdateLayer) {
    TutorialArrow::accept({corner.x, corner.y, rotation, target.get(), noUpdateLayer}, true);
}

void TutorialPointer::showOn(DisplayPtr control, double rotation) {
    // Taking the radius off turns the control's centre into the circle's corner: a centre at (200,
    // 100) gives (132, 32).
    showIn(control->parent(), control->bounds().center() - Point(RADIUS, RADIUS), rotation);
}

void TutorialPointer::offer(DisplayPtr target, Point corner, double rotation, bool noUpdateLayer) {
    dispatch(ManagerStream::QUEST_DIALOG_TRY_ARROW, {corner.x, corner.y, rotation, target.get(), noUpdateLayer});
}

} // namespace qm
