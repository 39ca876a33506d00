#pragma once

#include "view/graphics/animation/animation.hpp"
#include "view/graphics/animation/animation_manager.hpp"
#include "view/graphics/animation/skin.hpp"

namespace qm {

/// The holder of one animation: it loads the atlas and then makes the view, in whatever state it has been told
/// meanwhile. It disposes itself when the clip is finished; an atlas that fails leaves it without a view.
///
///     if (auto arrow = CollectionAnimation::place(CollectionAnimation::EFFECTS_ARROW_ID)) {
///         _arrow = make<AnimationConteiner>(*arrow, this, HolderOptions{.offset = {-45, -240}, .effect = true});
///     }
class AnimationConteiner : public AnimationBase {
public:
    AnimationConteiner(AnimationConfig config, Weak<Sprite> parent, HolderOptions options = {});

    /// The atlas is in. With an atlas that was loaded before, that is so by the time `make` returns.
    Signal<> created;
    Signal<> completed;

    const AnimationConfig& config() const { return _config; }
    /// Null until it is made.
    Animation* movie() const { return _movie.get(); }

    /// Where the view stands in the parent.
    void setX(double x);
    void setY(double y);
    /// Puts the view above or below all of the parent's other children, as its config says.
    void restack();

    bool alwaysPlays() const override { return _config.id == CollectionAnimation::BOUND_ANIM_ID; }
    int count() const override { return 1; }
    int countPlayed() const override { return _movie && _movie->clip().isPlaying() ? 1 : 0; }

    void load(bool autoPlay) override;
    void play() override;
    void stop() override;
    void show() override { setShown(true); }
    void hide() override { setShown(false); }

protected:
    void onDispose() override;
    virtual void onClipComplete();

private:
    void makeMovie();
    void setShown(bool shown);

    AnimationConfig _config;
    bool _shown = true;
    SkinUse<AtlasSkin> _skin;
    Ref<Animation> _movie;
};

/// Ignores the switches; only its owner drives it.
class AnimationConteinerNotStoped : public AnimationConteiner {
public:
    using AnimationConteiner::AnimationConteiner;

    void play() override {}
    void stop() override {}
    void show() override {}
    void hide() override {}

    void playInternal() { AnimationConteiner::play(); }
    void stopInternal() { AnimationConteiner::stop(); }
    void showInternal() { AnimationConteiner::show(); }
    void hideInternal() { AnimationConteiner::hide(); }
};

} // namespace qm
