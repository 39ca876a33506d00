#pragma once

#include "platform/display/sprite.hpp"

namespace qm {

/// The overlay's own templates of the classic buttons and steppers, drawn in code in the colours of the hints.
namespace ClassicTemplates {

enum class Face { GREEN, BLUE, RED, BRONZE };

/// A button: "border", "skinUp", "skinOver", "skinDown", "skinHit", with `disabledSkin` "skinDisable", with
/// `activeSkin` "skinActive", and the VectorText "label".
Ref<Sprite> button(Size size, Face face, bool disabledSkin = false, bool activeSkin = false);

enum class Price { CRYSTALS, TIME };
/// A buy button: the button "btn", a crystal or an hourglass and the VectorText "value" beside it on a plate, and the
/// VectorText "descriptionLabel" above.
Ref<Sprite> buyButton(Size size, Face face = Face::BLUE, Price price = Price::CRYSTALS);

/// A stepper: the plate "bg" between the arrow buttons "btnLeft" and "btnRight", and the VectorText "labelText", or
/// with `twoLabels` "labelText" and "labelText2" side by side.
Ref<Sprite> numericStepper(double width, bool twoLabels = false);

enum class Arrow { ONE, PAGE, ALL };
/// A round arrow button for a strip of icons: one step, a page, or to the end.
Ref<Sprite> arrowButton(bool right, Arrow arrow = Arrow::ONE);

} // namespace ClassicTemplates

} // namespace qm
