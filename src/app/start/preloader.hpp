#pragma once

#include "platform/display/sprite.hpp"

namespace qm {

class ProgressBarEX;
class VectorText;

/// The start-up screen. It shows before there is any content, so it is drawn in code and worded in English. It keeps
/// itself on top of the overlay.
class Preloader : public Sprite {
public:
    static constexpr int FULL = 100;
    enum Move { GLIDE, AT_ONCE };

    /// One bar shows at a time: that of the start, as at first, or that of the content update.
    void showStart();
    void showUpdate();

    /// Of the start, in percent.
    int progress() const;
    void step(int percent, Move move = GLIDE);
    void setUpdateProgress(int percent);

    /// Why the start has stopped.
    const std::string& message() const;
    void setMessage(std::string message);

protected:
    void onCreate() override;

private:
    Ref<ProgressBarEX> _progressBar;
    Ref<ProgressBarEX> _updateResourceProgress;
    Ref<VectorText> _loadInfoLabel;
};

} // namespace qm
