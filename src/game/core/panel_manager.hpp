#pragma once

#include "game/core/window_system.hpp"
#include "platform/base/event.hpp"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace qm {

/// The window manager's notices. Those with a payload carry the panel's name, which compares with a key of `Panels`.
namespace PanelEvent {

struct Bus : EventBus<Bus> {};

// Classic panels.
inline constexpr Event<Bus, std::string> OPEN{"open"};
inline constexpr Event<Bus, std::string> PREPARE_TO_CLOSE{"prepareToClose"};
inline constexpr Event<Bus, std::string> CLOSE{"close"};
inline constexpr Event<Bus> CLOSE_ESC{"closeEsc"};

// GPU panels.
inline constexpr Event<Bus, std::string> OPEN_NEW_GUI{"openNewGUI"};
inline constexpr Event<Bus, std::string> CLOSE_NEW_GUI{"closeNewGUI"};

// The HUD steps aside while the city is being edited.
inline constexpr Event<Bus> SHOW{"show"};
inline constexpr Event<Bus> HIDE{"hide"};

} // namespace PanelEvent

/// Opens, closes and finds panels by the keys in `panels/`. It forwards to the installed `WindowSystem`; while there
/// is none, nothing is open and a request to open is logged and dropped.
namespace PanelManager {

// The classic layers. GPU panels take 0, 1 and 2 for their back, centre and top layer.
inline constexpr int BACKGROUND = 0;
inline constexpr int PANEL = 1;
inline constexpr int DIALOG = 2;
inline constexpr int POPUP = 4;
inline constexpr int POPUP_MESSAGE = 5;
inline constexpr int TOP = 6;

/// `windows` must stay alive until it is replaced; null removes it.
void install(WindowSystem* windows);

/// Opens a name that is known only at run time. `data` must be what the name's key takes, or empty.
void openByName(std::string_view name, PanelData data = {}, const OpenOptions& options = {});
void openNewGuiByName(std::string_view name, PanelData data = {}, const OpenGuiOptions& options = {});

/// A name under which nothing is registered is logged as "panel NAME not found", and opens nothing.
template <class Data>
void open(PanelKey<Data> key, std::type_identity_t<Data> data = {}, const OpenOptions& options = {}) {
    openByName(key, PanelData::of(std::move(data)), options);
}

/// Opens a GPU panel; unlike `open`, by default only when none of that name is open.
template <class Data>
void openNewGui(PanelKey<Data> key, std::type_identity_t<Data> data = {}, const OpenGuiOptions& options = {}) {
    openNewGuiByName(key, PanelData::of(std::move(data)), options);
}

void close(std::string_view name, const CloseOptions& options = {});
void closeNewGui(std::string_view name, bool useQueue = true);
void closeNewGuiByInstance(const IPanel& panel, bool useQueue = true);

/// Closes the classic dialogs and the full-screen ones, forgets the back chain and the marshal that the general staff
/// would show again. The HUD and the pop-ups stay.
void closeAllDialog();

/// Closes everything, for a restart.
void closeAll();

/// The open instances, oldest first. The pointers hold until the end of the loop's turn.
std::vector<IPanel*> getPanel(std::string_view name);

/// The newest open instance, or null.
IPanel* topPanel(std::string_view name);

bool isOpen(std::string_view name);

/// Whether a classic dialog is open.
bool isAnyOpenPanels();

/// Whether a full-screen GPU dialog is open, and no classic one.
bool isNewGuiPanelOpened();

/// Moves every open instance within its layer.
void bringPanelToFront(std::string_view name);
void bringPanelToBack(std::string_view name);

/// Both take the logical stage size.
void updateSize(int width, int height);
void updateLanguage(int width, int height);

/// Raise `PanelEvent::SHOW` and `HIDE`.
void showPanel();
void hidePanel();

/// Full-screen dialogs report here whether the HUD can be seen. Nothing depends on it.
void setPanelsVisibility(bool visible);

/// Fits the 768 by 1024 design to the device's full-screen size, in either orientation.
void updateScaleAndCoef(int screenWidth, int screenHeight);

/// Device pixels per logical unit.
double appScale();

/// The logical stage's height as a multiple of 1024.
double heigthCoef();

} // namespace PanelManager

} // namespace qm
