#pragma once

#include "platform/runtime/audio.hpp"

namespace qm {

/// One named sound of the `SoundManager`, with its channel and the place at which it resumes.
class SoundItem : public Object {
public:
    SoundItem(std::string name, Ref<Sound> sound) : name(std::move(name)), sound(std::move(sound)) {}

    /// Told of every item that is made, with the class's name, for the debug aid that finds what is never let go.
    /// The application sets it.
    static inline std::function<void(Object&, std::string)> onMade;

    Signal<> playComplete;
    Signal<> fadeComplete;

    const std::string name;
    const Ref<Sound> sound;
    /// An overlapping instance of a registered item.
    bool isNew = false;
    /// Where a play from 0 begins.
    Milliseconds position{};
    /// Whenever it is not playing.
    bool paused = true;
    bool pausedByAll = false;
    bool muted = false;
    /// What an unmute returns to.
    double savedVolume = 1;
    // Of the last play.
    Milliseconds startTime{};
    int loops = 0;

    /// Ignored while it plays. When no channel is free it stays as it was, not playing.
    void play(Milliseconds start = 0ms, int loopCount = 0, double volume = 1, bool resumeTween = true);
    /// Both keep the place reached; `stop` also drops the fade.
    void pause(bool pauseTween = true);
    void stop();
    /// Moves the volume linearly, over `fadeLength` seconds.
    void fade(double target = 0, double fadeLength = 1, bool stopOnComplete = false);
    /// Lets go of the channel, which plays on.
    void destroy();

    /// 0, and not to be changed, after a play that found no channel.
    double volume() const { return _volume.value_or(0); }
    void setVolume(double volume);
    Milliseconds channelPosition() const { return _channel ? _channel->position() : 0ms; }

protected:
    void onCreate() override;
    void onDispose() override { destroy(); }

private:
    struct Fade {
        double from = 0;
        double to = 0;
        double length = 0;
        bool stopOnComplete = false;
        double elapsed = 0;
        bool paused = false;
    };

    void onEnded();
    void stepFade(double seconds);

    Ref<SoundChannel> _channel;
    std::optional<double> _volume = 1;
    Fade _fade;
    Token _fadeTween;
    Token _endNotice;
};

} // namespace qm
