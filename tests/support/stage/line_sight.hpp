#pragma once

#include "platform/base/text.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/text/text_block.hpp"
#include "platform/kit/text_input.hpp"

namespace qm::test {

/// The first text block within an object, depth first.
inline const TextBlock* textIn(const DisplayObject& object) {
    if (const auto* block = dynamic_cast<const TextBlock*>(&object)) return block;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
        for (const auto& child : sprite->children())
            if (const auto* found = textIn(*child)) return found;
    }
    return nullptr;
}

/// How the letters of a single-line field lie against the part of it that its clips leave in sight.
struct LineSight {
    int whole = 0;
    int hidden = 0;
    int cut = 0; ///< shown in part
    bool firstShows = false;
    bool lastShows = false;
    bool caretShows = false;
};

/// The part of the field that its clips leave in sight of its text, on the stage.
inline Rect shownArea(const TextInput& field, const TextBlock& block) {
    Rect shown = field.boundsIn(nullptr);
    for (const DisplayObject* holder = block.parent(); holder && holder != &field; holder = holder->parent())
        if (const auto clip = holder->clipRect()) shown = shown.intersection(holder->transformTo(nullptr).apply(*clip));
    return shown;
}

inline LineSight sightOf(const TextInput& field) {
    const TextBlock* block = textIn(field);
    if (!block) return {};
    const Rect shown = shownArea(field, *block);
    const auto edge = [&](std::size_t index) { return block->localToGlobal(block->caretRect(index).origin()).x; };
    const auto inside = [&](double x) { return x >= shown.x - 0.5 && x <= shown.right() + 0.5; };
    LineSight sight;
    const std::size_t count = text::toUtf32(field.text()).size();
    for (std::size_t index = 0; index < count; ++index) {
        const double width = edge(index + 1) - edge(index);
        const double inSight = std::min(edge(index + 1), shown.right()) - std::max(edge(index), shown.x);
        // The caret bar, two pixels wide, covers the start of the letter after it.
        const double covered = index == field.caretIndex() ? 2 : 0;
        const bool whole = inSight >= width - 0.5;
        (whole ? sight.whole : inSight <= covered + 0.5 ? sight.hidden : sight.cut)++;
        if (whole && index == 0) sight.firstShows = true;
        if (whole && index + 1 == count) sight.lastShows = true;
    }
    sight.caretShows = inside(edge(field.caretIndex())) && inside(edge(field.caretIndex()) + 2);
    return sight;
}

/// The lines of a field of many lines, by the rows of their letters, that show only in part; -1 when none shows whole.
inline int linesCut(const TextInput& field) {
    const TextBlock* block = textIn(field);
    if (!block) return -1;
    const Rect shown = shownArea(field, *block);
    int cut = 0;
    int whole = 0;
    for (const Rect& row : block->selectionRects(0, text::toUtf32(field.text()).size())) {
        const Rect area = block->transformTo(nullptr).apply(row);
        const double inSight = std::min(area.bottom(), shown.bottom()) - std::max(area.y, shown.y);
        if (inSight >= area.height - 0.5)
            ++whole;
        else if (inSight > 0.5)
            ++cut;
    }
    return whole > 0 ? cut : -1;
}

} // namespace qm::test
