#pragma once

#include "game/content/composite_load.hpp"
#include "platform/display/sprite.hpp"

namespace qm {

class MovieClipA;

/// A decoration of a classic window at its two edges, `distance` apart, which adds itself to the parent and loads its
/// sheets as one composite load. Disposed, it lets its pieces and any load that is under way go. A sheet that fails
/// leaves it empty, with a log line.
class WindowAnimation : public Sprite {
public:
    static constexpr double DISTANCE = 794;
    static constexpr int FRAME_RATE = 24;

    /// Nothing until the content is in.
    const std::vector<Ref<MovieClipA>>& clips() const { return _clips; }
    bool loading() const { return _load != nullptr; }

protected:
    WindowAnimation(Weak<Sprite> parent, double distance) : _distance(distance), _parent(std::move(parent)) {}

    void onCreate() override;
    void onDispose() override;

    /// Below `FileList::animationPath`, in the order of loading.
    virtual std::vector<std::string> files() const = 0;
    virtual void build() = 0;

    /// The sheet "/window/NAME" as a clip at x, y; mirrored unless `upright`. Null when its files are not in.
    Ref<MovieClipA> addClip(std::string_view name, double x, double y, bool upright);

    double _distance;

private:
    Weak<Sprite> _parent;
    Ref<CompositeLoad> _load;
    std::vector<Ref<MovieClipA>> _clips;
};

/// A burning torch at each edge: the torch picture, the light on the wall, the fire and the sparks.
class TorchAnimation : public WindowAnimation {
public:
    explicit TorchAnimation(Weak<Sprite> parent, double distance = DISTANCE)
        : WindowAnimation(std::move(parent), distance) {}

    /// Null until the content is in.
    Sprite* leftTorch() const { return _torches[0].get(); }
    Sprite* rightTorch() const { return _torches[1].get(); }

protected:
    std::vector<std::string> files() const override;
    void build() override;
    void onDispose() override;

private:
    std::array<Ref<Sprite>, 2> _torches;
};

/// A lantern hung at each edge.
class NewYearAnimation : public WindowAnimation {
public:
    explicit NewYearAnimation(Weak<Sprite> parent, double distance = DISTANCE)
        : WindowAnimation(std::move(parent), distance) {}

protected:
    std::vector<std::string> files() const override;
    void build() override;
};

} // namespace qm
