#pragma once

#include "game/core/panel_manager.hpp"
#include "view/windows/classic_windows.hpp"
#include "view/windows/panel_registry.hpp"
#include "view/windows/ui_layer_manager.hpp"

namespace qm {

class BasePanel;

/// The real windows behind `PanelManager`, from its making to its disposal; one exists at a time. It sets the
/// application's scale from the screen, puts `layers()` on top of the stage (scenes go below it) and the classic layers
/// on the overlay, and makes the overlay the layer of hints. It needs no content, so it can be made before anything
/// else and outlast restarts.
class WindowManager : public Object, private WindowSystem {
public:
    explicit WindowManager(PanelRegistry registry = {}) : _registry(std::move(registry)) {}

    PanelRegistry& registry() { return _registry; }
    const Ref<UILayerManager>& layers() const { return _layers; }
    /// The names that the back button will lead through, the dialog on screen last.
    std::vector<std::string> backChain() const;

protected:
    void onCreate() override;
    void onDispose() override;

private:
    /// A step of the back chain. Only the last has its dialog on screen.
    struct PanelQueueItem {
        std::string name;
        PanelData data;
        int layer;
        /// Another instance of the name, or any overlay, closes without moving the chain.
        Weak<BasePanel> dialog;
    };
    enum class Joining { NEW_STEP, LAST_STEP, NONE };
    using PanelList = std::vector<Ref<BasePanel>>;

    void open(std::string_view name, PanelData data, const OpenOptions& options) override;
    void close(std::string_view name, const CloseOptions& options) override;
    void openNewGui(std::string_view name, PanelData data, const OpenGuiOptions& options) override;
    void closeNewGui(std::string_view name, bool useQueue) override;
    void closeNewGuiByInstance(const IPanel& panel, bool useQueue) override;
    void closeAllDialog() override;
    void closeAll() override;
    std::vector<IPanel*> getPanel(std::string_view name) const override;
    bool isAnyOpenPanels() const override { return _classic->hasDialog(); }
    bool isNewGuiPanelOpened() const override;
    void bringPanelToFront(std::string_view name) override { reorder(name, std::numeric_limits<int>::max()); }
    void bringPanelToBack(std::string_view name) override { reorder(name, 0); }
    void updateSize(int width, int height) override;
    void updateLanguage(int width, int height) override;

    bool isNewGui(std::string_view name) const;
    void show(std::string name, PanelData data, int layer, Joining joining);
    void closePreviousPanels();
    /// Whether the panel opens over the topmost dialog, which is outside the back chain, without joining the chain.
    bool laysOverUnchainedDialog(const Ref<BasePanel>& panel) const;
    void closePanels(const PanelList& panels, bool useQueue);
    void remove(const Ref<BasePanel>& panel);
    void reorder(std::string_view name, int index);
    /// Newest first.
    PanelList openPanels(const std::function<bool(const BasePanel&)>& matches) const;

    PanelRegistry _registry;
    Ref<UILayerManager> _layers;
    Ref<ClassicWindows> _classic;
    PanelList _newGuiOpenPanels;
    std::vector<PanelQueueItem> _chain;
    PixelSize _size;
};

} // namespace qm
