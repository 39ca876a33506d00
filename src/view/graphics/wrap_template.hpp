#pragma once

#include "platform/display/sprite.hpp"

namespace qm {

/// Puts a widget in its template's place among the parent's children, under the template's name, and the template
/// into the widget.
inline void wrapTemplate(const Ref<Sprite>& widget, const Ref<Sprite>& clip) {
    if (auto* parent = clip->parent()) {
        parent->addChildAt(widget, parent->childIndex(clip));
        widget->setPosition(clip->position());
        clip->setPosition(0, 0);
    }
    widget->addChild(clip);
    widget->setName(clip->name());
}

} // namespace qm
