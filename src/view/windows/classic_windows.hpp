#pragma once

#include "game/core/window_system.hpp"
#include "platform/display/sprite.hpp"
#include "platform/runtime/timer.hpp"
#include "view/windows/panel_registry.hpp"

#include <deque>

namespace qm {

class Panel;

/// The window manager's classic half: six layers of the overlay, the panels on them, the dialogs that wait their turn,
/// and the Esc key.
class ClassicWindows : public Sprite {
public:
    /// The most dialogs that wait their turn, far beyond what a game shows one after another: a server may announce
    /// without end, and the oldest go beyond it.
    static constexpr std::size_t MAX_WAITING_DIALOGS = 100;

    explicit ClassicWindows(PixelSize size) : _size(size) {}

    void open(std::string_view name, const PanelRegistry::Entry& entry, PanelData data, const OpenOptions& options);
    void close(std::string_view name, const CloseOptions& options);
    void closeDialogs();
    void closeAll();

    std::vector<IPanel*> getPanel(std::string_view name) const;
    bool hasDialog() const;
    void updateSize(PixelSize size);
    void updateLanguage(PixelSize size);

protected:
    void onCreate() override;

private:
    struct Request {
        std::string name;
        PanelRegistry::Entry entry;
        PanelData data;
        OpenOptions options;
    };

    void openInternal(const Request& request);
    void checkDialogOpen(bool offTimeOut = false);
    void remove(const Ref<Panel>& panel);
    void keyHandler(const KeyInput& key);
    std::vector<Ref<Panel>> snapshot() const { return _listOpenPanel; }

    PixelSize _size;
    std::map<int, Ref<Sprite>> _listLayer;
    std::vector<Ref<Panel>> _listOpenPanel;
    std::deque<Request> _listDialogWaitOpen;
    Timer _timerDialogWaitOpen{scope(), Milliseconds(0), Timer::ONCE, [this] { checkDialogOpen(true); }};
};

} // namespace qm
