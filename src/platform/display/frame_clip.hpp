#pragma once

#include "platform/display/image.hpp"

namespace qm {

/// Shows textures in turn. It is on the animation clock from its creation to its disposal, hidden or off the stage as
/// well, and starts out playing and looping. It raises Events::COMPLETE at the end of every pass. While covered it
/// stands still, and makes up the time in its first step after. Those that stand still are left out of the steps
/// until a cover or a holder changes, or they are told to play otherwise.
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
    /// Those of them that the steps leave out, standing still under a cover.
    static std::size_t countParked();
    /// How many times a clip has been stepped, or asked in a step whether it is covered.
    static std::uint64_t countSteps();

    bool loop() const { return _loop; }
    void setLoop(bool loop);
    /// False too once a clip that does not loop has ended.
    bool isPlaying() const { return _playing && (_loop || !_ended); }

    virtual void play();
    void pause();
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
    /// `park`: whether one found covered is left out of the steps from now on.
    void tick(double seconds, bool park);
    void show(int frame);
    /// The clips on the clock that are covered are left out of the steps, the others stepped.
    static void sortOut();
    /// Steps those from `from` on the clock as each would step by itself, asking each whether it is covered.
    static void stepEach(std::size_t from, std::size_t count, double seconds);
    void park();
    void unpark();
    /// Before a change of what its step does: one that was left out is stepped again until the next step sorts it out.
    void wake();
    /// Those woken are parked again, or put back among those stepped.
    static void settleWoken();

    static constexpr std::size_t NOT_ON_CLOCK = std::size_t(-1);
    static constexpr std::size_t NOT_HELD = std::size_t(-1);

    std::vector<Texture> _frames;
    std::vector<double> _durations;
    double _fps;
    double _timeInFrame = 0;
    double _heldTime = 0;         ///< passed while it was covered
    std::size_t _held = NOT_HELD; ///< while parked and playing, the sum that counts its time on
    int _current = 0;
    bool _loop = true;
    bool _playing = true;
    bool _ended = false;
    bool _parked = false;
    std::size_t _onClock = NOT_ON_CLOCK;  ///< its place among the clips on the clock
    std::size_t _stepping = NOT_ON_CLOCK; ///< and among those that are stepped
};

} // namespace qm
