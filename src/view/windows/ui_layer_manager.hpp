#pragma once

#include "platform/display/sprite.hpp"

#include <array>

namespace qm {

/// The container of the touch interface's three layers: the HUD, the full-screen dialogs and the pop-ups. While a
/// full-screen dialog over an opaque background is shown, the scenes beneath are covered: they are not drawn, and their
/// animations stand still, to go on where they would be once it is gone.
class UILayerManager : public Sprite {
public:
    static constexpr int BACK_LAYER = 0;
    static constexpr int CENTER_LAYER = 1;
    static constexpr int TOP_LAYER = 2;

    /// The window manager's; null while there is none.
    static UILayerManager* instance() { return _instance.get(); }

    /// Any other index is logged, and adds nothing.
    void addToLayer(Ref<DisplayObject> object, int layerIndex = BACK_LAYER);
    /// -1 is whichever layer holds it.
    void removeFromLayer(DisplayPtr object, int layerIndex = -1);
    void scaleLayers(double scale);
    /// Disposes what the layers hold. They stay for the next start.
    void clear();

protected:
    void onCreate() override;

private:
    void coverScenes();

    static inline Weak<UILayerManager> _instance;

    std::array<Ref<Sprite>, 3> _layers;
};

} // namespace qm
