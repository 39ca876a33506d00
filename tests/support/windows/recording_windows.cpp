/*
 * Keeps windows in memory in place of real ones. A request is written to `_calls` first, then the
 * panels change, then listeners hear a notice. `_panels` holds what was ever opened and never
 * shrinks, while `_open` points at the entries still open, oldest first. The ways of closing all
 * end in `remove`, which alone takes a panel out of `_open` and sends the closing notices. A
 * panel's name decides which notices it sends and how a repeated open is treated.
 */
#include "support/windows/recording_windows.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <utility>

namespace qm::test {
namespace {

// Kept apart from the classic dialogs because `closeAllDialog` leaves these open and
// `isAnyOpenPanels` does not count them.
constexpr std::string_view CLASSIC_PANELS[] = {"cityPanel", "worldPanel", "allianceWorldPanel",
                                               "questWindowHelpDialog"};
constexpr std::string_view CLASSIC_DIALOGS[] = {"consolePanel", "errorDialog", "errorResponseDialog"};

// clang-format off
constexpr std::string_view FULL_SCREEN_DIALOGS[] = {
    "faqDialog", "shopItemDialog", "speedUpDialog", "FastItemsDialog", "bankDialog", "unitParamsDialog",
    "mailIncomingDialog", "superReportDialog", "questDialog", "newsDialog", "roleteDialog", "eventsDialog",
    "BoostDialog", "createAllianceRecommendationDialog", "facebookDialog", "miracleDialog", "startDialog",
    "tutorialQuestDialog", "endTutorialDialog", "chatDialog", "gameSettingsDialogNew", "buildingDialog",
    "shopBuildingDialog", "bookmarkDialog", "attackDialog", "cooperativeDialog", "selectMarshalDialog", "mailDialog",
    "infoMarchDialog", "sqvadInReifotceDialog", "ratingDialog", "allianceDialog", "createAllianceDialog",
    "infoAllianceDialog", "menuDialog", "dailyQuestDialog", "mailPrivateDialog", "MarketResouceSelectDialog",
    "selectArmorDialog", "sendRefugeDialog", "statusContextDialog", "previewSkinDialog",
};
// clang-format on

bool isIn(std::span<const std::string_view> names, std::string_view name) {
    return std::ranges::count(names, name) > 0;
}

bool isClassic(std::string_view name) {
    return isIn(CLASSIC_PANELS, name) || isIn(CLASSIC_DIALOGS, name);
}

} // namespace

std::vector<std::string> RecordingWindows::takeCalls() {
    return std::exchange(_calls, {});
}

std::vector<std::string> RecordingWindows::openNames() const {
    std::vector<std::string> names;
    for (const Panel* panel : _open) names.push_back(panel->name);
    return names;
}

// Counts closed panels too. A classic name opened twice counts twice, since the second replaces
// the first; a repeated open that `open` ignores adds nothing.
int RecordingWindows::timesOpened(std::string_view name) const {
    return static_cast<int>(std::ranges::count(_panels, name, &Panel::name));
}

const RecordingWindows::Panel& RecordingWindows::last(std::string_view name) const {
    const auto found = std::ranges::find(_panels.rbegin(), _panels.rend(), name, &Panel::name);
    if (found == _panels.rend()) throw std::logic_error(fmt::format("{} was never opened", name));
    return *found;
}

// Goes straight to `remove`, so the press itself leaves no "close" in the log.
void RecordingWindows::press(AlertButton AlertDialogData::*button) {
    const IPanel* panel = PanelManager::topPanel(Panels::ALERT_DIALOG);
    const AlertDialogData* data = panel ? panel->dataAs(Panels::ALERT_DIALOG) : nullptr;
    if (!data || !(data->*button)) throw std::logic_error("no open alert has that button");
    (data->*button).press();
    // Comes after the press, so the handler still finds the alert open. If the handler has closed
    // it already, this does nothing.
    remove(panel);
}

void RecordingWindows::open(std::string_view name, PanelData data, const OpenOptions& options) {
    // Logged before the checks, so a request that throws or is ignored still shows in `takeCalls`.
    record("open", name);
    if (unregistered.contains(name)) throw std::logic_error("panel " + std::string(name) + " not found");
    // Without `newExample`, a name that is already open is left as it is, and its new data is
    // dropped. A classic name instead closes its open instances and opens afresh.
    if (const auto instances = getPanel(name); !options.newExample && !instances.empty()) {
        if (!isClassic(name)) return;
        removeAll(instances);
    }

    // A deque does not move its elements when it grows at the end, so the pointers in `_open` stay
    // valid.
    Panel& panel = _panels.emplace_back();
    panel.name = name;
    panel.data = std::move(data);
    panel.options = options;
    _open.push_back(&panel);
    // Sent last, so a listener that asks already finds the panel open with its data.
    dispatch(isClassic(name) ? PanelEvent::OPEN : PanelEvent::OPEN_NEW_GUI, panel.name);
}

void RecordingWindows::close(std::string_view name, const CloseOptions& options) {
    record("close", name);
    auto instances = getPanel(name);
    // A given instance counts only when it is classic. For other names it is ignored and all
    // instances of `name` close.
    if (options.panel && isClassic(options.panel->panelName())) return remove(options.panel);
    // `getPanel` lists the oldest first, so of three open classic instances only the oldest
    // closes.
    if (isClassic(name) && !options.allExample && instances.size() > 1) instances.resize(1);
    removeAll(instances);
}

void RecordingWindows::openNewGui(std::string_view name, PanelData data, const OpenGuiOptions& options) {
    open(name, std::move(data),
         {.newExample = options.multiInstance, .layer = options.layer, .isFromQueue = options.isFromQueue});
}

void RecordingWindows::closeNewGui(std::string_view name, bool useQueue) {
    close(name, {.useQueue = useQueue});
}

void RecordingWindows::closeNewGuiByInstance(const IPanel& panel, bool /*useQueue*/) {
    record("close", panel.panelName());
    remove(&panel);
}

void RecordingWindows::closeAllDialog() {
    _calls.emplace_back("closeAllDialog");
    // Loops over a copy, because `remove` erases from `_open`. Classic panels such as "cityPanel",
    // and names on no list, stay open.
    for (const Panel* panel : std::vector(_open)) {
        if (isIn(CLASSIC_DIALOGS, panel->name) || isIn(FULL_SCREEN_DIALOGS, panel->name)) remove(panel);
    }
}

void RecordingWindows::closeAll() {
    _calls.emplace_back("closeAll");
    removeAll({_open.begin(), _open.end()});
}

std::vector<IPanel*> RecordingWindows::getPanel(std::string_view name) const {
    std::vector<IPanel*> instances;
    std::ranges::copy_if(_open, std::back_inserter(instances), [&](const Panel* panel) { return panel->name == name; });
    return instances;
}

// Narrower than its name: only classic dialogs count, so an open "cityPanel" gives false.
bool RecordingWindows::isAnyOpenPanels() const {
    return std::ranges::any_of(_open, [](const Panel* panel) { return isIn(CLASSIC_DIALOGS, panel->name); });
}

// One open classic dialog makes this false, even with a full-screen dialog open as well.
bool RecordingWindows::isNewGuiPanelOpened() const {
    const auto isFullScreen = [](const Panel* panel) { return isIn(FULL_SCREEN_DIALOGS, panel->name); };
    return !isAnyOpenPanels() && std::ranges::any_of(_open, isFullScreen);
}

void RecordingWindows::updateSize(int width, int height) {
    _calls.push_back(fmt::format("size {}x{}", width, height));
}

void RecordingWindows::record(std::string_view request, std::string_view name) {
    _calls.push_back(fmt::format("{} {}", request, name));
}

void RecordingWindows::remove(const IPanel* target) {
    const auto found = std::find(_open.begin(), _open.end(), target);
    // Lists copied before a loop may hold a panel that a listener has closed meanwhile; it must
    // not be announced twice.
    if (found == _open.end()) return;

    Panel* panel = *found;
    const bool classic = isClassic(panel->name);
    // At this notice the panel still counts as open; at the closing one below it no longer does.
    if (classic) dispatch(PanelEvent::PREPARE_TO_CLOSE, panel->name);
    panel->isOpen = false;
    // Erases by value, not through `found`, since a listener of the notice above may have changed
    // `_open` and made the iterator invalid.
    std::erase(_open, panel);
    dispatch(classic ? PanelEvent::CLOSE : PanelEvent::CLOSE_NEW_GUI, panel->name);
}

void RecordingWindows::removeAll(const std::vector<IPanel*>& panels) {
    for (const IPanel* panel : panels) remove(panel);
}

} // namespace qm::test
