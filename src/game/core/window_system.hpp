#pragma once

#include "game/core/panels/panel_key.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

/// What the game's logic sees of an open panel.
class IPanel {
public:
    virtual std::string_view panelName() const = 0;
    virtual const PanelData& panelData() const = 0;

    /// Shows the page at that index. A panel without pages ignores it.
    virtual void applyTab(int /*index*/) {}

    /// What this panel was opened with, or null when it is not the panel that `key` names.
    template <class Data>
    Data* dataAs(PanelKey<Data> key) const {
        return key == panelName() ? panelData().get<Data>() : nullptr;
    }

protected:
    ~IPanel() = default;
};

struct OpenOptions {
    /// False asks for a single instance: an open GPU panel stays as it is, an open classic one is replaced.
    bool newExample = true;
    /// -1 is the panel's own layer.
    int layer = -1;
    /// Classic dialogs only: wait until no other is open, and then `timeOutOpenDialog` milliseconds more.
    bool singleOpenDialog = false;
    int timeOutOpenDialog = 0;
    /// Opens over the dialogs on screen and stays out of the back chain.
    bool isFromQueue = false;
};

struct OpenGuiOptions {
    int layer = -1;
    bool multiInstance = false;
    bool isFromQueue = false;
};

struct CloseOptions {
    /// Classic panels only: every instance, not just the oldest. GPU panels of one name always close together.
    bool allExample = false;
    /// Classic panels only: just this instance, whatever its name.
    const IPanel* panel = nullptr;
    /// False keeps the back chain from reopening the dialog before.
    bool useQueue = true;
};

/// What stands behind `PanelManager`, which documents each operation: the real windows, or a test's recorder. It
/// raises the `PanelEvent` notices of what it opens and closes.
class WindowSystem {
public:
    virtual void open(std::string_view name, PanelData data, const OpenOptions& options) = 0;
    virtual void close(std::string_view name, const CloseOptions& options) = 0;

    virtual void openNewGui(std::string_view name, PanelData data, const OpenGuiOptions& options) = 0;
    virtual void closeNewGui(std::string_view name, bool useQueue) = 0;
    virtual void closeNewGuiByInstance(const IPanel& panel, bool useQueue) = 0;

    virtual void closeAllDialog() = 0;
    virtual void closeAll() = 0;

    virtual std::vector<IPanel*> getPanel(std::string_view name) const = 0;
    virtual bool isAnyOpenPanels() const = 0;
    virtual bool isNewGuiPanelOpened() const = 0;

    virtual void bringPanelToFront(std::string_view name) = 0;
    virtual void bringPanelToBack(std::string_view name) = 0;

    virtual void updateSize(int width, int height) = 0;
    virtual void updateLanguage(int width, int height) = 0;

protected:
    ~WindowSystem() = default;
};

} // namespace qm
