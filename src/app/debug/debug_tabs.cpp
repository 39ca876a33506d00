/*
 * Draws developer panels over the game, with a column of tabs that picks the one to show. The
 * functions of `DebugTabs` pass their work to a single `Overlay`, which keeps each button with its
 * panel and lays them out anew on each frame. A panel only gathers coloured pieces of text when
 * written to; the costly layout waits for its next visible frame.
 */
#include "app/debug/debug_tabs.hpp"

#include "platform/base/text.hpp"

namespace qm {

namespace {

constexpr Color GROUND = 0x0A0C11;
constexpr double GROUND_ALPHA = 0.75;

VectorStyle lettering() {
    return {.face = "Consolas", .size = 11, .color = DebugPanel::COLOR_DEFAULT};
}

// Its origin is the foot of the tab column: buttons and panels grow upwards from there, at
// negative heights.
class Overlay : public Sprite {
public:
    Ref<DebugPanel> createPanel(std::string caption, Size size, bool activate) {
        const auto button = add<Sprite>();
        const auto label = button->add<VectorText>(std::move(caption), lettering());
        // Put in at index 0, the ground lies behind the label, whose size it needs and which
        // therefore is made first.
        button->addChildAt(make<Quad>(label->width(), label->height(), GROUND), 0)->setAlpha(GROUND_ALPHA);
        auto panel = add<DebugPanel>(size);
        panel->setVisible(false);
        _tabs.push_back({button, panel});
        // The listener holds the panel weakly, so the button does not keep it alive.
        onTap(button, [this, shown = Weak(panel)] { show(shown.get()); });
        if (activate) show(panel.get());
        return panel;
    }

    void removePanel(const Ref<DebugPanel>& panel) {
        const auto tab = std::ranges::find(_tabs, panel, &Tab::panel);
        if (tab == _tabs.end()) return;
        // Read before the panel is disposed of, since it decides whether another must take its
        // place.
        const bool wasShown = panel->visible();
        tab->button->dispose();
        tab->panel->dispose();
        _tabs.erase(tab);
        if (wasShown && !_tabs.empty()) show(_tabs.back().panel.get());
    }

protected:
    void onCreate() override { listen(this, Events::ENTER_FRAME, &Overlay::arrange); }

private:
    struct Tab {
        Ref<Sprite> button;
        Ref<DebugPanel> panel;
    };

    // A null panel matches no tab and so hides them all.
    void show(const DebugPanel* panel) {
        for (const Tab& tab : _tabs) tab.panel->setVisible(tab.panel == panel);
    }

    // With two buttons 14 high, the tops come to -14 and -30, the first tab lowest. Buttons are
    // aligned right to the widest one.
    void arrange() {
        constexpr double GAP = 2;
        double column = 0, top = 0;
        for (const Tab& tab : _tabs) column = std::max(column, tab.button->width());
        for (const auto& [button, panel] : _tabs) {
            top -= button->height();
            button->setPosition(column - button->width(), top);
            top -= GAP;
            panel->setPosition(column + GAP, -panel->height());
        }
    }

    std::vector<Tab> _tabs;
};

// Weak, since the stage owns the overlay; once that is gone, the functions below do nothing or
// return null.
Weak<Overlay> overlay;

} // namespace

void DebugPanel::onCreate() {
    setTouchable(false);
    _background = addQuad({}, GROUND, GROUND_ALPHA);
    VectorStyle style = lettering();
    style.autoSize = _size.width > 0 ? AutoSize::HEIGHT : AutoSize::BOTH;
    _text = add<VectorText>(_size.width, _size.height, "", style);
    listen(this, Events::ENTER_FRAME, &DebugPanel::refresh);
}

void DebugPanel::clear() {
    _pieces.clear();
    _stale = true;
}

void DebugPanel::addText(std::string_view text, Color color) {
    _pieces.push_back({std::string(text), color});
    _stale = true;
}

void DebugPanel::addLine(int indent, std::string_view text, Color color) {
    addText(fmt::format("{:{}}{}\n", "", indent, text), color);
}

void DebugPanel::refresh() {
    // Visibility is tested first, so a hidden panel keeps its stale mark and catches up when
    // shown.
    if (!visible() || !std::exchange(_stale, false)) return;
    std::string whole;
    for (const Piece& piece : _pieces) whole += piece.text;
    _text->setText(whole);
    std::size_t end = 0;
    for (const Piece& piece : _pieces) {
        // Formats count characters, not bytes, hence the conversion. Pieces "ab\n" and "cde" take
        // the ranges 0 to 3 and 3 to 6.
        const std::size_t begin = std::exchange(end, end + text::toUtf32(piece.text).size());
        _text->setFormat(begin, end, {.color = piece.color});
    }

    constexpr double FOOT = 5;
    const Size size(_text->width(), _size.height > 0 ? _size.height : _text->textSize().height + FOOT);
    _background->setNaturalSize(size);
    setClipRect(Rect({}, size));
}

void DebugTabs::initialize(Sprite& stage) {
    if (overlay) return;
    overlay = stage.add<Overlay>();
    overlay.get()->setPosition(5, stage.height() - 180);
    createPanel(" * ", 0, 0, true);
}

void DebugTabs::finalize() {
    if (overlay) overlay.get()->dispose();
}

Ref<DebugPanel> DebugTabs::createPanel(std::string caption, double width, double height, bool activate) {
    return overlay ? overlay.get()->createPanel(std::move(caption), {width, height}, activate) : nullptr;
}

void DebugTabs::removePanel(const Ref<DebugPanel>& panel) {
    if (overlay) overlay.get()->removePanel(panel);
}

} // namespace qm
