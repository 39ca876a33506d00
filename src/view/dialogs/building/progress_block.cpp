/*
 * Shows a running task as a line with buttons and keeps the last values it was given, so that
 * updates may come before or after the build. showTask turns a task's seconds into those values
 * and picks the button; taps leave through tapped as one event whose string tells them apart.
 */
#include "view/dialogs/building/progress_block.hpp"

#include "game/language/common.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/task.hpp"

namespace qm {

void ProgressBlock::visualize() {
    addLabel(_caption, TextStyle::narrow(32, INK).centered().wrapped(_layout.captionWidth), _layout.caption);
    _line = addAt(make<TimeProgressLine>(), _layout.line);

    _cancel = addAt(make<SmallSquareButton>(guiTexture("close_btn_default"), guiTexture("close_btn_downstate"),
                                            guiTexture("close_btn_back"), guiTexture("close_btn_default")),
                    {_layout.cancelX, 0});
    _cancel->setName("cancel");
    place(_cancel).centerVertically(_line);
    onTap(
        _cancel, [this] { tapped("cancel"); }, Tap::SHORT);

    _speedUp = add<GreenRegularButton>(Language::common::speedUp());
    _freeButton = add<RegularButton<ButtonLook::ORANGE>>(Language::common::free());
    for (Button* button : {static_cast<Button*>(_speedUp.get()), static_cast<Button*>(_freeButton.get())}) {
        place(button).x(_layout.buttonX).centerVertically(_line);
    }
    onTap(
        _speedUp, [this] { tapped("speed_up"); }, Tap::SHORT);
    onTap(
        _freeButton, [this] { tapped("free"); }, Tap::SHORT);

    // Before the build, buttonsState and updateProgress could do no more than store their values;
    // they are applied here, the line at once instead of gliding.
    buttonsState(_free);
    if (_shown) {
        const auto& [progress, text, maximum] = *_shown;
        _line->update(progress, text, maximum, true);
    }
}

void ProgressBlock::buttonsState(bool free) {
    _free = free;
    if (!_speedUp) return;
    _speedUp->setVisible(!free);
    _freeButton->setVisible(free);
}

void ProgressBlock::updateProgress(int progress, std::string text, int maximum, bool quickly) {
    // The text is copied here because the next line moves it away.
    _shown = {progress, text, maximum};
    if (_line) _line->update(progress, std::move(text), maximum, quickly);
}

void ProgressBlock::showTask(const model::Task& task, bool quickly) {
    const int left = task.timeLeftSecond();
    const int total = task.totalTimeSecond();
    // With 600 seconds in all and 600 left the line jumps to 0; at 599 left it glides to 1. The
    // free button shows at 300 left, not at 301.
    updateProgress(total - left, GameUtils::getFullTime(left), total, quickly || left == total);
    buttonsState(left <= FREE_SECONDS);
}

void ProgressBlock::tapped(std::string type) {
    raise(SELECT, std::move(type));
}

} // namespace qm
