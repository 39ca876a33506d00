#pragma once

#include "view/widgets/texturized.hpp"
#include "view/windows/logical_stage.hpp"
#include "view/windows/panel_data.hpp"
#include "view/windows/ui_layer_manager.hpp"

namespace qm {

/// A panel of the touch interface; a HUD panel derives from it directly. See "Writing a dialog" in docs/views.md.
///
/// Opening runs `initialize`, then `updateSize`, and, once the panel is on its layer and the GUI textures are in,
/// `visualize`. Closing disposes it. None of the three hooks need call its base's.
class BasePanel : public TexturizedSprite, public IPanel {
public:
    std::string_view panelName() const override { return name(); }
    const PanelData& panelData() const override { return _data; }

    /// Where it goes unless the opener names a layer.
    virtual int layer() const { return UILayerManager::BACK_LAYER; }
    /// Whether a close by name reaches it. One of this instance, and `closeAll`, always do.
    virtual bool closesByName() const { return true; }

    virtual int contentWidth() const { return LogicalStage::WIDTH; }
    virtual int contentHeight() const { return LogicalStage::contentHeight(); }
    Rect contentArea() const { return {0, 0, contentWidth(), contentHeight()}; }
    /// The stage's size, from the first `updateSize` on.
    int panelWidth() const { return _width; }
    int panelHeight() const { return _height; }

    /// Closes this instance alone.
    void close() { PanelManager::closeNewGuiByInstance(*this); }

protected:
    /// The name and the data are there. It may add texturized views, but GUI textures must wait for `visualize`.
    virtual void initialize() {}
    /// Also at every change of the stage's size.
    virtual void updateSize(int /*width*/, int /*height*/) {}

    /// The order in which the stage's key listeners of the window bases hear the device's back key: an open pop-up
    /// first, then the application's own (0), then a dialog that keeps the key, then every other full-screen dialog.
    /// A pop-up on screen keeps the key from all of them, so that neither the quit question nor a closing dialog comes
    /// over or under what it asks.
    static constexpr int POPUP_BACK_KEY_PRIORITY = 1;
    static constexpr int KEPT_BACK_KEY_PRIORITY = -2;
    static constexpr int BACK_KEY_PRIORITY = -3;

    /// For the bases: makes what every panel of their family has, before `initialize`.
    virtual void initializeBase() {}

    /// Hears the game's second while the panel is in the pictures. Beneath a dialog over the whole screen nobody reads
    /// what it shows: the first second that finds it left out stops it, and as it shows again, before its first
    /// picture, it hears the seconds again and `onSeen` catches up.
    void listenToSecondsWhileSeen(std::function<void()> tick);
    /// An override calls this one first.
    void onSeen() override;

private:
    friend class WindowManager;

    void initializeInternal(std::string_view panelName, PanelData data) {
        setName(std::string(panelName));
        _data = std::move(data);
        initializeBase();
        initialize();
    }
    void updateSizeInternal(int width, int height) {
        _width = width;
        _height = height;
        updateSize(width, height);
    }

    void listenToSeconds();

    PanelData _data;
    int _width = 0;
    int _height = 0;
    std::function<void()> _onSecond;
    Token _seconds;
};

} // namespace qm
