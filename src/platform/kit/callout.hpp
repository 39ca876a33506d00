#pragma once

#include "platform/kit/control.hpp"

namespace qm {

/// Shows a control next to another object, on top of that object's root and so in the screen's own pixels: below it,
/// or above where there is more room. A press outside, the back key, or the origin's leaving the stage closes it.
class Callout : public Sprite {
public:
    static constexpr LocalEvent<> CLOSE{"close"};

    Callout(Ref<Control> content, const Ref<DisplayObject>& origin) : _content(std::move(content)), _origin(origin) {}
    /// Null when the origin is on no stage. The content's maximum height becomes the room that there is.
    static Ref<Callout> show(Ref<Control> content, DisplayPtr origin);

    /// Lets go of the content, raises CLOSE and disposes the callout.
    void close();

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    void placeContent();

    Ref<Control> _content;
    Weak<DisplayObject> _origin;
};

} // namespace qm
