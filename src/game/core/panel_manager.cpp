#include "game/core/panel_manager.hpp"

#include "game/core/logger.hpp"

#include <algorithm>

namespace qm::PanelManager {
namespace {

constexpr double DESIGN_WIDTH = 768;
constexpr double DESIGN_HEIGHT = 1024;

/// Stands in before the first start and between two runs.
class NoWindows final : public WindowSystem {
public:
    void open(std::string_view name, PanelData, const OpenOptions&) override { refuse(name); }
    void close(std::string_view, const CloseOptions&) override {}
    void openNewGui(std::string_view name, PanelData, const OpenGuiOptions&) override { refuse(name); }
    void closeNewGui(std::string_view, bool) override {}
    void closeNewGuiByInstance(const IPanel&, bool) override {}
    void closeAllDialog() override {}
    void closeAll() override {}
    std::vector<IPanel*> getPanel(std::string_view) const override { return {}; }
    bool isAnyOpenPanels() const override { return false; }
    bool isNewGuiPanelOpened() const override { return false; }
    void bringPanelToFront(std::string_view) override {}
    void bringPanelToBack(std::string_view) override {}
    void updateSize(int, int) override {}
    void updateLanguage(int, int) override {}

private:
    // Only a request to open leaves a line in the log; closing and the queries stay silent, as
    // nothing can be open here.
    static void refuse(std::string_view name) {
        Logger::addMsg("panel " + std::string(name) + " not opened: there are no windows yet");
    }
};

NoWindows noWindows;
WindowSystem* installed = &noWindows;
double scale = 1;
double heightFactor = 1;

} // namespace

// The switch closes nothing and takes no ownership; later calls simply go to the new object.
void install(WindowSystem* windows) {
    installed = windows ? windows : &noWindows;
}

void openByName(std::string_view name, PanelData data, const OpenOptions& options) {
    installed->open(name, std::move(data), options);
}

void openNewGuiByName(std::string_view name, PanelData data, const OpenGuiOptions& options) {
    installed->openNewGui(name, std::move(data), options);
}

void close(std::string_view name, const CloseOptions& options) {
    installed->close(name, options);
}

void closeNewGui(std::string_view name, bool useQueue) {
    installed->closeNewGui(name, useQueue);
}

void closeNewGuiByInstance(const IPanel& panel, bool useQueue) {
    installed->closeNewGuiByInstance(panel, useQueue);
}

void closeAllDialog() {
    installed->closeAllDialog();
}

void closeAll() {
    installed->closeAll();
}

std::vector<IPanel*> getPanel(std::string_view name) {
    return installed->getPanel(name);
}

IPanel* topPanel(std::string_view name) {
    const auto panels = getPanel(name);
    return panels.empty() ? nullptr : panels.back();
}

bool isOpen(std::string_view name) {
    return topPanel(name) != nullptr;
}

bool isAnyOpenPanels() {
    return installed->isAnyOpenPanels();
}

bool isNewGuiPanelOpened() {
    return installed->isNewGuiPanelOpened();
}

void bringPanelToFront(std::string_view name) {
    installed->bringPanelToFront(name);
}

void bringPanelToBack(std::string_view name) {
    installed->bringPanelToBack(name);
}

void updateSize(int width, int height) {
    installed->updateSize(width, height);
}

void updateLanguage(int width, int height) {
    installed->updateLanguage(width, height);
}

// The event does not pass through `installed`, so it is raised even while there is no window
// system.
void showPanel() {
    dispatch(PanelEvent::SHOW);
}

void hidePanel() {
    dispatch(PanelEvent::HIDE);
}

void setPanelsVisibility(bool /*visible*/) {}

void updateScaleAndCoef(int screenWidth, int screenHeight) {
    const auto [shorter, longer] = std::minmax(screenWidth, screenHeight);
    // An empty size keeps the last good figures; a scale of 0 would also end up as a divisor
    // below.
    if (shorter <= 0) {
        return;
    }
    // The shorter side always counts as the width, so turning the device changes nothing. 1080 by
    // 1920 gives a scale of 1080 / 768 = 1.40625 and a factor of 1920 / (1024 * 1.40625), about
    // 1.33.
    scale = shorter / DESIGN_WIDTH;
    heightFactor = longer / (DESIGN_HEIGHT * scale);
}

double appScale() {
    return scale;
}

double heigthCoef() {
    return heightFactor;
}

} // namespace qm::PanelManager
