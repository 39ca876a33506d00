#pragma once

#include "platform/display/sprite.hpp"
#include "platform/display/text/vector_text.hpp"

namespace qm {

/// Coloured lines of text on a dark ground. It lets the pointer through.
class DebugPanel : public Sprite {
public:
    static constexpr Color COLOR_DEFAULT = 0xD9DFE6;

    /// A side of 0 follows the text.
    explicit DebugPanel(Size size = {}) : _size(size) {}

    void clear();
    void addText(std::string_view text, Color color = COLOR_DEFAULT);
    void addBlankLine() { addText("\n"); }
    void addHeading(std::string_view text, Color color = COLOR_DEFAULT) { addLine(0, text, color); }
    void addHeading1(std::string_view text, Color color = COLOR_DEFAULT) { addLine(2, text, color); }
    void addHeading2(std::string_view text, Color color = COLOR_DEFAULT) { addLine(4, text, color); }
    void addHeading3(std::string_view text, Color color = COLOR_DEFAULT) { addLine(6, text, color); }

protected:
    void onCreate() override;

private:
    struct Piece {
        std::string text;
        Color color;
    };

    void addLine(int indent, std::string_view text, Color color);
    void refresh();

    Size _size;
    std::vector<Piece> _pieces;
    bool _stale = true;
    Ref<Quad> _background;
    Ref<VectorText> _text;
};

/// A developer's own panels over the game, one shown at a time behind a column of tabs. Nothing in the game opens them.
namespace DebugTabs {

/// Adds the first tab, " * ", whose panel is empty. Only the first call before `finalize` does anything.
void initialize(Sprite& stage);
void finalize();

/// Empty before `initialize`.
Ref<DebugPanel> createPanel(std::string caption, double width, double height, bool activate = false);

/// When it was the one shown, the last one takes its place.
void removePanel(const Ref<DebugPanel>& panel);

} // namespace DebugTabs

} // namespace qm
