/*
 * A vector text with preset centring and line spacing, whose setters all go through one helper
 * that replaces the style as a whole.
 */
#pragma once

#include "platform/display/text/vector_text.hpp"

namespace qm {

/// The vector text of the maps' hints, with tight lines.
class TextFieldPlugin : public VectorText {
public:
    // Letter spacing comes before leading among the parameters, but after it in the style, where
    // designated initializers must follow the order of the fields. Word wrap and multiline keep
    // the defaults of VectorStyle.
    TextFieldPlugin(int width, int height, std::string text, std::string fontName = "Verdana", double fontSize = 12,
                    Color color = BLACK, bool bold = false, double letterSpacing = 0, double leading = -3)
        : VectorText(width, height, std::move(text),
                     {.face = std::move(fontName),
                      .size = fontSize,
                      .color = color,
                      .bold = bold,
                      .align = TextAlign::CENTER,
                      .verticalAlign = VerticalAlign::CENTER,
                      .leading = leading,
                      .letterSpacing = letterSpacing}) {}

    bool wordWrap() const { return style().wordWrap; }
    bool multiline() const { return style().multiline; }
    void setWordWrap(bool value) { change(&VectorStyle::wordWrap, value); }
    void setMultiline(bool value) { change(&VectorStyle::multiline, value); }
    void setHAlign(TextAlign value) { change(&VectorStyle::align, value); }
    void setVAlign(VerticalAlign value) { change(&VectorStyle::verticalAlign, value); }

private:
    // Works on a copy of the style and hands it over only if it differs, so setting a value that
    // already holds never reaches setStyle.
    template <class Value>
    void change(Value VectorStyle::*field, Value value) {
        auto changed = style();
        changed.*field = value;
        if (changed != style()) setStyle(std::move(changed));
    }
};

} // namespace qm
