/*
 * Turns a template sprite into a progress bar by tweening the width of its first child, the fill.
 * init must come first, as it measures the full width that update scales; an optional light
 * follows the fill's moving end.
 */
#include "view/widgets/progress_bar_2d.hpp"

#include "platform/base/numbers.hpp"
#include "view/graphics/wrap_template.hpp"

namespace qm {

void ProgressBar2D::init(const Ref<Sprite>& template_, Ref<TextBlock> textField, int maxValue,
                         Ref<DisplayObject> light) {
    if (!template_ || template_->numChildren() == 0) throw std::invalid_argument("Template was not detected!");
    _template = template_;
    _fill = template_->children().front();
    _textField = std::move(textField);
    // Measured before the fill is narrowed to 0 below.
    _fullWidth = toInt(template_->width());
    wrapTemplate(ref(this), template_);

    if ((_light = std::move(light))) {
        addChild(_light)->setPosition(0, _fill->y());
        setClipRect(Rect(_fill->x(), _fill->y(), _fullWidth, template_->height()));
    }
    setMaxValue(maxValue);
    if (_maxValue > 0) _fill->setWidth(0);
}

void ProgressBar2D::update(int progress, std::string text, int maxValue, bool quickly) {
    if (maxValue >= 0) _maxValue = maxValue;
    if (_textField) _textField->setText(std::move(text));
    if (_maxValue == 0 || !_fill) return;

    // With a full width of 200 and a maximum of 50, progress 20 gives 80, and 70 is held to 50 and
    // gives 200.
    const double width = static_cast<double>(_fullWidth) * std::clamp(progress, 0, _maxValue) / _maxValue;
    const double seconds = quickly ? 0 : MOVE_DELAY;
    tween(_fill, seconds, {.width = width, .ease = Ease::LINEAR});
    if (_light)
        tween(_light, seconds, {.x = _fill->x() + (_forward ? width : _fullWidth - width), .ease = Ease::LINEAR});
}

void ProgressBar2D::setDirection(bool forward) {
    _forward = forward;
    if (!_fill) return;
    _template->setRotation(forward ? 0 : std::numbers::pi);
    // The half turn about the origin carries the template up and to the left; moving it by its
    // size brings it back.
    _template->setPosition(forward ? Point() : Point(_fullWidth, _template->height()));
    if (_light) _light->setScaleX(forward ? 1 : -1);
}

} // namespace qm
