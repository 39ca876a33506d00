#pragma once

#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm::test {

/// Stands behind `PanelManager` while it lives, and keeps what the code under test opens and closes:
///
///     RecordingWindows windows;
///     dispatch(UserActionStream::BUILDING_DELETE, {.key = "b1"});
///     windows.press(&AlertDialogData::yes);
///     EXPECT_THAT(windows.openNames(), ElementsAre("waitResponseDialog"));
///
/// It follows the real windows in the rules of instances and in the notices. It has no back chain and no waiting.
class RecordingWindows final : public WindowSystem {
public:
    struct Panel final : IPanel {
        std::string name;
        PanelData data;
        OpenOptions options;
        bool isOpen = true;
        std::optional<int> tab; ///< From the last `applyTab`.

        std::string_view panelName() const override { return name; }
        const PanelData& panelData() const override { return data; }
        void applyTab(int index) override { tab = index; }
    };

    RecordingWindows() { PanelManager::install(this); }
    RecordingWindows(const RecordingWindows&) = delete;
    ~RecordingWindows() { PanelManager::install(nullptr); }

    /// Opening one of these names throws, as it does in the real windows.
    std::set<std::string, std::less<>> unregistered;

    /// Every request since the last call, whether or not it changed anything: "open NAME", "close NAME",
    /// "front NAME", "back NAME", "closeAllDialog", "closeAll", "size 768x1024", "language".
    std::vector<std::string> takeCalls();

    /// The open panels, oldest first.
    std::vector<std::string> openNames() const;

    /// How often the name has been opened.
    int timesOpened(std::string_view name) const;

    /// The newest panel of that name, open or closed by now. Throws when there never was one.
    const Panel& last(std::string_view name) const;

    template <class Data>
    Data& dataOf(PanelKey<Data> key) const {
        if (Data* data = last(key).dataAs(key)) return *data;
        throw std::logic_error(std::string(key.name) + " was opened without its data");
    }

    const AlertDialogData& alert() const { return dataOf(Panels::ALERT_DIALOG); }

    /// Taps a button of the newest open alert, which then closes. Throws when there is no such button.
    void press(AlertButton AlertDialogData::*button);

    void open(std::string_view name, PanelData data, const OpenOptions& options) override;
    void close(std::string_view name, const CloseOptions& options) override;
    void openNewGui(std::string_view name, PanelData data, const OpenGuiOptions& options) override;
    void closeNewGui(std::string_view name, bool useQueue) override;
    void closeNewGuiByInstance(const IPanel& panel, bool useQueue) override;
    void closeAllDialog() override;
    void closeAll() override;
    std::vector<IPanel*> getPanel(std::string_view name) const override;
    bool isAnyOpenPanels() const override;
    bool isNewGuiPanelOpened() const override;
    void bringPanelToFront(std::string_view name) override { record("front", name); }
    void bringPanelToBack(std::string_view name) override { record("back", name); }
    void updateSize(int width, int height) override;
    void updateLanguage(int, int) override { _calls.emplace_back("language"); }

private:
    void record(std::string_view request, std::string_view name);
    void remove(const IPanel* panel);
    void removeAll(const std::vector<IPanel*>& panels);

    std::deque<Panel> _panels; ///< All that were ever opened, so that no pointer dangles.
    std::vector<Panel*> _open;
    std::vector<std::string> _calls;
};

} // namespace qm::test
