#pragma once

#include "platform/display/sprite.hpp"

#include <functional>

namespace qm {

/// What a classic button offers to serve as a scroll button of a classic stepper. Its position, its bitmap caching and
/// its events ("mouseDown", "mouseUp", "rollOut", "click") are those of `view`, which takes the template's place.
class ISteperWrapper {
public:
    virtual ~ISteperWrapper() = default;

    virtual bool disable() const = 0;
    virtual void setDisable(bool disable) = 0;
    virtual Sprite& view() = 0;
    /// Releases the button and takes it off the display.
    virtual void destroy() = 0;
    /// The user's tag.
    virtual int data() const = 0;
};

/// A kind of scroll button: makes one around the template clip that it wraps. The result must be an
/// `ISteperWrapper`.
using SteperButtonKind = std::function<Ref<Sprite>(Ref<Sprite> clip)>;

} // namespace qm
