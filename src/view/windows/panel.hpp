#pragma once

#include "platform/display/view.hpp"
#include "view/windows/logical_stage.hpp"
#include "view/windows/panel_data.hpp"

namespace qm {

/// A classic panel: it lies on the overlay, above the touch interface, and needs no content. The scenes' hosts, the
/// console and the error dialogs are such.
///
/// On reaching the stage it runs `open`, `updatePosition` and `updateLanguage`; when it is closed, `close`, after which
/// its listeners end.
class Panel : public Sprite, public IPanel {
public:
    std::string_view panelName() const override { return name(); }
    const PanelData& panelData() const override { return _data; }
    /// One of the classic layers of `PanelManager`.
    virtual int layer() const { return PanelManager::PANEL; }

    bool isInitialized() const { return _initialized; }
    int panelWidth() const { return _width; }
    int panelHeight() const { return _height; }
    /// Where it stood once it had opened.
    double startPosX() const { return _startPosX; }

    /// For the window manager. The first two do nothing when called twice in a row.
    void initialize(std::string_view name, PanelData data, int width, int height);
    void finalize();
    void updateSizeInternal(int width, int height);
    void updateLanguageInternal() { updateLanguage(); }

protected:
    void onAddedToStage() override;

    virtual void open() {}
    virtual void close() {}
    virtual void updatePosition(int /*width*/, int /*height*/) {}
    virtual void updateLanguage() = 0;

    void closeThisInstance() { PanelManager::close(name(), {.panel = this}); }

private:
    PanelData _data;
    int _width = 0;
    int _height = 0;
    double _startPosX = 0;
    bool _initialized = false;
    bool _awaitsStage = false;
};

/// A classic panel that can dim what lies below it.
class PopupPanel : public Panel {
public:
    int layer() const override { return PanelManager::POPUP; }

protected:
    virtual void drawBackground(int width, int height, double alpha = 0.2);

    Ref<Quad> _background = make<Quad>(0, 0, BLACK);
};

} // namespace qm
