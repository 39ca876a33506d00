#pragma once

#include "platform/base/geometry.hpp"
#include "platform/base/object.hpp"

namespace qm {

class Sprite;

/// Where a holder puts its views, and how it takes the switches of `AnimationManager`.
struct HolderOptions {
    Point offset{};
    /// It loads, and stays visible, while animations are off.
    bool requiredLoad = false;
    /// It loads ahead of the others, and plays at once whatever the switches say.
    bool effect = false;
};

/// A holder: what a view owns when it shows an animation or an effect. It is registered with `AnimationManager` from
/// its creation, which may at once load, play or stop it, to its disposal, which takes its views away.
class AnimationBase : public Object {
public:
    bool isPlayed() const { return _played; }
    bool effect() const { return _options.effect; }
    bool requiredLoad() const { return _options.requiredLoad; }
    /// It keeps playing while animations are off.
    virtual bool alwaysPlays() const { return false; }

    /// How many clips it stands for, and how many of those play.
    virtual int count() const = 0;
    virtual int countPlayed() const = 0;

    virtual void load(bool autoPlay) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    /// The still picture that stands in for it, if it has one.
    virtual void addGround() {}
    virtual void removeGround() {}

protected:
    AnimationBase(Weak<Sprite> parent, HolderOptions options) : _parent(std::move(parent)), _options(options) {}

    void onCreate() override { addToManager(); }
    void onDispose() override { removeFromManager(); }
    virtual void addToManager();
    virtual void removeFromManager();

    Weak<Sprite> _parent;
    HolderOptions _options;
    bool _played = false;
};

/// The switches of all holders. Both are off at launch.
namespace AnimationManager {

inline constexpr int PAUSE_STATE = 1;
inline constexpr int PLAY_STATE = 2;

/// Whether new holders load their atlases; off while a scene is being built.
void loadAnimation(bool on);

/// Plays and shows every holder, or stops and hides it. With a `pState` it only pauses what plays, or resumes that
/// and starts what was made meanwhile. Nothing happens when the switch already stands so.
void changePlay(bool on, int pState = 0);

/// The sums over all holders.
int count();
int countPlayed();

/// Keeps a holder that has no owner until it disposes itself.
void adopt(Ref<AnimationBase> holder);

/// Disposes every holder and turns both switches off: for a restart, and the end of `main` and of a test.
void reset();

} // namespace AnimationManager
} // namespace qm
