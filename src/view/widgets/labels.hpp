#pragma once

#include "platform/kit/label.hpp"

namespace qm {

/// Every label has bold runs, leading and a line limit; they are part of its TextStyle.
using UpdatedBitmapFontTextRenderer = BitmapText;

/// Tells how far its text reaches, so that something can stand right after it.
class MeasurableLabel : public Label {
public:
    using Label::Label;

    double textWidth() const { return std::min(width(), textSize().width); }
    double textHeight() const { return textSize().height; }
};

struct LinkClick {
    std::vector<int> params;
    std::optional<Point> position;
};

/// An underlined place on the world map: "x: 123; y: 45".
class HyperLinkEX : public Sprite {
public:
    static constexpr BubblingEvent<LinkClick> CLICKED{"clicked"};

    /// With a text it shows that, with the coordinates for each "{0}". `params` come back with the click.
    HyperLinkEX(std::optional<Point> point, const TextStyle& style, std::string text = {}, std::vector<int> params = {})
        : _point(point), _style(style.underlined()), _text(std::move(text)), _params(std::move(params)) {}

    const std::optional<Point>& point() const { return _point; }
    void updatePoint(Point point);
    const std::string& text() const { return _text; }
    void setText(std::string text);

protected:
    void onCreate() override;

private:
    void showText();

    std::optional<Point> _point;
    TextStyle _style;
    std::string _text;
    std::vector<int> _params;
    Ref<Label> _label;
};

} // namespace qm
