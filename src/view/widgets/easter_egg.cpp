/*
 * Counts taps on the target, and at the tenth clears the count before it calls back.
 */
#include "view/widgets/easter_egg.hpp"

namespace qm {

void EasterEgg::onCreate() {
    if (auto* target = _target.get()) target->onTap(scope(), bound(&EasterEgg::onTap), Tap::RELEASE);
}

void EasterEgg::onTap() {
    _window.start();
    if (++_count < COUNT_TO_ACTIVATE) return;
    _count = 0;
    _window.stop();
    _callback();
}

} // namespace qm
