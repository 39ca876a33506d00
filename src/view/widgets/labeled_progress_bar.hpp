#pragma once

#include "platform/kit/progress_bar.hpp"
#include "view/widgets/view.hpp"

namespace qm {

/// The bar of countdowns, experience and fill levels: a text over a fill that glides to each new value. Made where the
/// GUI textures are in:
///
///     _bar = add<LabeledProgressBar>(guiTexture("time_progress_back"), slicedImage("time_progress_line"));
///     _bar->update(elapsed, timeLeft, total);
class LabeledProgressBar : public ProgressBar {
public:
    static constexpr double MOVE_DELAY = 1; ///< seconds

    LabeledProgressBar() = default;
    LabeledProgressBar(Skin background, Skin fill)
        : _firstBackground(std::move(background)), _firstFill(std::move(fill)) {}

    /// A `valueMax` that is not above 0 keeps the maximum.
    void update(double progress, std::string text = {}, int valueMax = -1, bool quickly = false);

    /// With the fill reversed it counts down: the fill shows the rest to the maximum, from the right.
    double value() const { return mapped(ProgressBar::value()); }
    void setValue(double value) { ProgressBar::setValue(mapped(value)); }
    bool reverseFillDirection() const { return _reverse; }
    void setReverseFillDirection(bool reverse) { change(_reverse, reverse); }

    /// Whatever its natural size, it has no length at the minimum.
    void setFillSkin(Skin skin);

    Label& label() const { return *_label; }
    const std::string& text() const { return _label->text(); }
    void setText(std::string text) { _label->setText(std::move(text)); }
    void setTextFormat(TextStyle style);
    /// From the bar's top. Until it is set, the text is centred on the bar.
    std::optional<double> labelPaddingTop() const { return _labelPaddingTop; }
    void setLabelPaddingTop(double padding) { change(_labelPaddingTop, padding); }

protected:
    void onCreate() override;
    void refresh() override;

private:
    double mapped(double value) const { return _reverse ? maximum() - value : value; }

    Skin _firstBackground, _firstFill;
    Ref<Label> _label;
    std::optional<double> _labelPaddingTop;
    bool _reverse = false;
    Token _move;
};

} // namespace qm
