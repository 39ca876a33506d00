/*
 * Shows a text through a `BitmapText` child and reports that child's size as its own. The setters
 * hand the text or the resulting style to the renderer and clear `_measured`, so that the next
 * `measure` asks it anew.
 */
#include "platform/kit/label.hpp"

namespace qm {

// The renderer copies the style before `_style` takes it over, which relies on `_renderer` being
// declared first.
Label::Label(std::string text, TextStyle style)
    : _renderer(make<BitmapText>(std::move(text), style)), _style(std::move(style)) {}

Size Label::measure() const {
    if (!_measured) {
        ++_measurements;
        _measured = _renderer->size();
    }
    return *_measured;
}

void Label::onCreate() {
    Control::onCreate();
    _renderer->setTouchable(false);
    addChild(_renderer);
}

void Label::setText(std::string text) {
    if (text == _renderer->text()) return;
    _renderer->setText(std::move(text));
    _measured.reset();
    invalidate();
}

void Label::setStyle(TextStyle style) {
    if (change(_style, std::move(style))) applyStyle();
}

void Label::setDisabledStyle(std::optional<TextStyle> style) {
    if (change(_disabledStyle, std::move(style))) applyStyle();
}

void Label::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    applyStyle();
}

void Label::setWidth(double width) {
    Control::setWidth(width);
    applyStyle();
}

void Label::setMaxWidth(double width) {
    Control::setMaxWidth(width);
    applyStyle();
}

void Label::applyStyle() {
    // Starts from `_style` each time, so that enabling the label or freeing its width brings the
    // style's own values back.
    TextStyle style = _style;
    if (!isEnabled() && _disabledStyle) {
        style.font = _disabledStyle->font;
        style.size = _disabledStyle->size;
        style.color = _disabledStyle->color;
    }
    if (explicitWidth()) style.width = explicitWidth();
    if (std::isfinite(maxSize().width)) style.maxWidth = maxSize().width;
    _renderer->setStyle(std::move(style));
    _measured.reset();
}

} // namespace qm
