#pragma once

#include "platform/display/image.hpp"

namespace qm {

/// Shows textures in turn. It is on the animation clock from its creation to its disposal, hidden or off the stage as
/// well, and starts out playing and looping. It raises Events::COMPLETE at the end of every pass. While covered it
/// stands still, and makes up the time in its first step after.
class FrameClip : public Image {
public:
    /// With no frames, or a rate that is not above 0, it stands still.
    explicit FrameClip(std::vector<Texture> frames, double fps = 12);

    int numFrames() const { return static_cast<int>(_frames.size()); }
    int currentFrame() const { return _current; }
    /// Held within the clip.
    void setCurrentFrame(int frame);

    double fps() const { return _fps; }
    /// Gives every frame the same duration again.
    void setFps(double fps);
    void setFrameDuration(int frame, double seconds);
    double totalTime() const;

    /// Steps every clip on the clock; the display calls it once a frame, with the animation clock.
    static void stepAll(double seconds);
    /// Those from their creation to their disposal.
    static std::size_t countOnClock();

    bool loop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    /// False too once a clip that does not loop has ended.
    bool isPlaying() const { return _playing && (_loop || !_ended); }

    virtual void play() { _playing = true; }
    void pause() { _playing = false; }
    /// Pauses on frame 0.
    virtual void stop();
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);

protected:
    void onCreate() override;
    void onDispose() override;
    /// The clock's step. One that ends a pass stops on the last frame; the next begins the new pass.
    virtual void advanceTime(double seconds);
    /// Turns the list of frames round, and goes to the new first one.
    void reverseFrames();

private:
    void tick(double seconds);
    void show(int frame);

    static constexpr std::size_t NOT_ON_CLOCK = std::size_t(-1);

    std::vector<Texture> _frames;
    std::vector<double> _durations;
    double _fps;
    double _timeInFrame = 0;
    double _heldTime = 0; ///< passed while it was covered
    int _current = 0;
    bool _loop = true;
    bool _playing = true;
    bool _ended = false;
    std::size_t _onClock = NOT_ON_CLOCK; ///< its place among the clips on the clock
};

} // namespace qm
