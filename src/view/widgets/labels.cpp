/*
 * Shows a map position as a link and sends it back with the caller's params on a tap. A change of
 * point or text rewrites the label, which exists from onCreate on.
 */
#include "view/widgets/labels.hpp"

#include "game/core/math_ex.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/phrases.hpp"

namespace qm {

void HyperLinkEX::onCreate() {
    Sprite::onCreate();
    _label = add<Label>("", _style);
    showText();
    setUseHandCursor(true);
    onTap(this, [this] { raise(CLICKED, {_params, _point}); });
}

void HyperLinkEX::updatePoint(Point point) {
    _point = point;
    showText();
}

void HyperLinkEX::setText(std::string text) {
    _text = std::move(text);
    showText();
}

void HyperLinkEX::showText() {
    const auto number = [](double value) { return MathEX::numberToString(value, false); };
    const auto coordinates = _point ? Language::mapPosition(number(_point->x), number(_point->y)) : "";
    // Without a text the coordinates stand alone.
    _label->setText(_text.empty() ? coordinates : StringUtils::format(_text, coordinates));
}

} // namespace qm
