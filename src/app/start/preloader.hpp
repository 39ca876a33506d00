#pragma once

#include "platform/display/sprite.hpp"

namespace qm {

class PictureMemory;
class ProgressBarEX;
class VectorText;

/// The start-up screen. It shows before there is any content, so it is drawn in code and worded in English. It keeps
/// itself on top of the overlay.
class Preloader : public Sprite {
public:
    static constexpr int FULL = 100;
    enum Move { GLIDE, AT_ONCE };

    /// Its picture is kept in `pictureMemory`, if given, and shown from there while it is the same.
    explicit Preloader(std::shared_ptr<PictureMemory> pictureMemory = nullptr)
        : _pictureMemory(std::move(pictureMemory)) {}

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
    std::shared_ptr<PictureMemory> _pictureMemory;
    Ref<ProgressBarEX> _progressBar;
    Ref<ProgressBarEX> _updateResourceProgress;
    Ref<VectorText> _loadInfoLabel;
};

} // namespace qm
