#pragma once

#include "platform/display/sprite.hpp"

namespace qm {

/// A panel of the overlay that fades in on its layer while the pointer rests on a target, and out when it leaves. The
/// hint itself stands at the layer's origin and takes no input; only its panel moves. Its listeners on the target do
/// not keep it alive.
class HoverHint : public Sprite {
public:
    static constexpr double FADE_SECONDS = 0.5;

    /// A disabled hint ignores the pointer; disabling fades an open panel out.
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    Sprite* panel() const { return _panel.get(); }
    /// Takes the panel off and lets go of it and of the target.
    void destroy() { dispose(); }

protected:
    explicit HoverHint(Weak<DisplayObject> target) : _target(std::move(target)) {}

    void onDispose() override;

    /// Puts the hint on the layer and listens to the target. Without a layer it says so and stays unseen.
    void attach(Sprite* layer, std::string_view kind);
    /// Moves the panel beside the target, whose origin is `origin` in the layer's coordinates.
    virtual void placePanel(Point origin, const DisplayObject& target) = 0;
    /// The height of the screen that holds the layer.
    double screenHeight() const;

    Ref<Sprite> _panel;
    Weak<DisplayObject> _target;

private:
    void rollOver();
    void fadeOut();

    bool _enabled = true;
    Token _fade;
};

} // namespace qm
