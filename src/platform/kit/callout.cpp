/*
 * Puts the content on the stage of its origin, over an invisible quad that covers the stage, and
 * keeps it placed beside the origin as it resizes. A press on the quad, the back or escape key and
 * the origin's removal all end in close(), which gives the content back before anyone is told.
 */
#include "platform/kit/callout.hpp"

#include "platform/base/numbers.hpp"
#include "platform/display/stage.hpp"

namespace qm {
namespace {

constexpr double SCREEN_MARGIN = 8;

} // namespace

Ref<Callout> Callout::show(Ref<Control> content, DisplayPtr origin) {
    if (!content || !origin || !origin->stage()) return nullptr;
    return origin->stage()->add<Callout>(std::move(content), Ref<DisplayObject>(origin.get()));
}

void Callout::onAddedToStage() {
    Sprite::onAddedToStage();
    if (!_origin) return close();
    // Added before the content and so beneath it: only presses that miss the content reach it.
    const auto shield = addQuad(stage()->localBounds(), BLACK, 0);
    listen(shield, Events::TOUCH, [this, &outside = *shield](const TouchEvent& event) {
        if (event.touch(outside, TouchPhase::BEGAN)) close();
    });
    listen(
        stage(), Events::KEY_DOWN_CAPTURE,
        [this](const KeyInput& key, const DisplayEvent& event) {
            if (key.code != Key::BACK && key.code != Key::ESCAPE) return;
            event.stopImmediatePropagation();
            close();
        },
        std::numeric_limits<int>::max());
    listen(_origin.get(), Events::REMOVED_FROM_STAGE, &Callout::close);
    listen(_content, Events::RESIZE, &Callout::placeContent);
    addChild(_content);
    placeContent();
}

void Callout::placeContent() {
    if (!_origin || !stage()) return;
    const Rect origin = _origin.get()->boundsIn(this);
    const Rect screen = stage()->localBounds().inflated(-SCREEN_MARGIN, -SCREEN_MARGIN);
    const double roomAbove = origin.y - screen.y;
    const double roomBelow = screen.bottom() - origin.bottom();
    const auto content = _content; // its own handlers may close the callout
    content->setMaxHeight(std::max(roomAbove, roomBelow));
    content->validate();

    const Size size = content->size();
    // With 392 above the origin and 152 below, content 100 high goes below, and content 300 high
    // goes above.
    const bool below = size.height <= roomBelow || roomBelow >= roomAbove;
    content->setPosition(std::round(clampTo(origin.center().x - size.width / 2, screen.x, screen.right() - size.width)),
                         std::round(below ? origin.bottom() : origin.y - size.height));
}

void Callout::close() {
    if (!_content) return;
    // Emptying `_content` first makes a second call, even from a CLOSE listener, return at once.
    removeChild(std::exchange(_content, nullptr));
    raise(CLOSE);
    dispose();
}

void Callout::onDispose() {
    removeChild(std::exchange(_content, nullptr)); // it may be somebody else's to keep
    Sprite::onDispose();
}

} // namespace qm
