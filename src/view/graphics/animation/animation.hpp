#pragma once

#include "platform/display/sprite.hpp"
#include "view/graphics/animation/frame_clip_pl.hpp"

namespace qm {

/// The view of one animation: its clip, and the script that moves it. Only holders make one.
class Animation : public Sprite {
public:
    static constexpr auto PLAY_COMPLETE = FrameClipPl::PLAY_COMPLETE;

    /// The parts named "animID_...", or all of the atlas when there are none.
    static std::vector<Texture> picturesOf(const TextureAtlas& atlas, int id);

    /// The playing list holds the views that were told to `play`; those that play from their creation are not in it.
    static int playinAnimations();
    /// Stops or plays them all, and leaves them in the list.
    static void changePlayingState(bool pause);

    Animation(std::vector<Texture> pictures, AnimationConfig parameters, bool autoPlay = true);

    FrameClipPl& clip() const { return *_clip; }
    const AnimationConfig& parameters() const { return _clip->parameters(); }

    /// A silent call leaves the playing list alone.
    void play(bool silent = false);
    void stop(bool silent = false);

protected:
    void onCreate() override;
    void onDispose() override;

private:
    bool hasScript(std::string_view type) const { return parameters().scriptObject["scriptType"].text() == type; }
    void setListed(bool listed);
    void initializeScript();
    void onClipComplete();
    void startMove();
    void awaitFlight();
    void fly();

    Ref<FrameClipPl> _clip;
    bool _listed = false;
    Token _script; ///< the move, the wait for a flight, or the flight
};

} // namespace qm
