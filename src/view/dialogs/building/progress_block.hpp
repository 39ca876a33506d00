#pragma once

#include "view/widgets/buttons.hpp"
#include "view/widgets/progress_bars.hpp"

namespace qm {

namespace model {
class Task;
}

/// Where the parts of a ProgressBlock stand, in its own coordinates.
struct ProgressBlockLayout {
    Point caption;
    double captionWidth = 400;
    Point line;
    /// The cancel button and the speed-up or free button stand on the line's row.
    double cancelX = 0;
    double buttonX = 0;
};

/// Work under way on a page of the building dialog: a caption, a line with the time left, a cancel button, and a
/// speed-up button that gives way to a free one near the end. It raises SELECT with "free", "speed_up" or "cancel".
class ProgressBlock : public TexturizedSprite {
public:
    static constexpr BubblingEvent<std::string> SELECT{"select"};
    /// From this many seconds left the work may be finished for nothing.
    static constexpr int FREE_SECONDS = 300;

    ProgressBlock(std::string caption, ProgressBlockLayout layout) : _caption(std::move(caption)), _layout(layout) {}

    /// Shows the free button in place of the speed-up one.
    void buttonsState(bool free);
    void updateProgress(int progress, std::string text, int maximum, bool quickly);
    /// The line and the button of a task: gliding once a second, or at once with `quickly`.
    void showTask(const model::Task& task, bool quickly);

    bool showsFree() const { return _free; }
    Button* speedUpButton() const { return _speedUp.get(); }
    Button* freeButton() const { return _freeButton.get(); }
    Button* cancelButton() const { return _cancel.get(); }

protected:
    void visualize() override;

private:
    void tapped(std::string type);

    std::string _caption;
    ProgressBlockLayout _layout;
    bool _free = false;
    // What was shown before the build.
    std::optional<std::tuple<int, std::string, int>> _shown;
    Ref<TimeProgressLine> _line;
    Ref<Button> _cancel;
    Ref<GreenRegularButton> _speedUp;
    Ref<BaseRegularButton> _freeButton;
};

} // namespace qm
