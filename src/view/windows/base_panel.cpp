/*
 * Runs a panel's callback each second, dropping the listener once the panel is unseen and adding
 * it again in `onSeen`.
 */
#include "view/windows/base_panel.hpp"

#include "game/core/events/lifecycle.hpp"

namespace qm {

void BasePanel::listenToSecondsWhileSeen(std::function<void()> tick) {
    _onSecond = std::move(tick);
    listenToSeconds();
}

void BasePanel::listenToSeconds() {
    _seconds = listen(ManagerStream::UPDATE_TIME, [this] {
        if (!unseen()) return _onSecond();
        _seconds.cancel();
        catchUpWhenSeen();
    });
}

void BasePanel::onSeen() {
    TexturizedSprite::onSeen();
    // A listener that is still active is kept, so the callback never runs twice a second.
    if (_onSecond && !_seconds.active()) listenToSeconds();
}

} // namespace qm
