#pragma once

#include "view/graphics/animation/animation_conteiner.hpp"

namespace qm {

/// The still picture of an effect. It is empty until its file is in; a file that fails is content error 403.
class AnimationGround : public Image {
public:
    /// The path lies below the animation folder, and has no extension.
    explicit AnimationGround(std::string path) : _path(std::move(path)) {}

protected:
    void onCreate() override;
    void onDispose() override;

private:
    std::string _path;
    SkinUse<BaseSkin> _skin;
};

/// The holder of an effect. All its clips are made before the first frame plays; a frame then lasts its time, or until
/// those of its clips that count their passes are finished. Without a parent it only loads, and then disposes itself.
class TimelineContainer : public AnimationBase {
public:
    /// Brings an effect's atlases into the texture cache.
    static void preloadTimeline(int id);

    /// A null config shows nothing.
    TimelineContainer(std::shared_ptr<const TimelineConfig> config, Weak<Sprite> parent, HolderOptions options = {});

    /// At the end of every pass.
    Signal<> playComplete;

    bool isLoadAnimation() const { return _pending == 0; }
    /// Puts its views above or below the parent's other children again, in their order.
    void update();

    int count() const override { return static_cast<int>(_clips.size()); }
    int countPlayed() const override;

    void load(bool autoPlay) override;
    void play() override;
    void stop() override;
    void show() override;
    void hide() override;
    void addGround() override;
    void removeGround() override { discard(_ground); }

protected:
    void onDispose() override;

private:
    struct Clip {
        std::size_t frame;
        Ref<AnimationConteiner> holder;
    };

    void onClipCreated(AnimationConteiner& clip);
    void onLoaded();
    void onClipComplete(AnimationConteiner& clip);
    void playFrame(std::size_t frame);
    void moveOn();

    std::shared_ptr<const TimelineConfig> _config;
    std::vector<Clip> _clips;
    bool _created = false;
    bool _shown = true;
    int _pending = 0; ///< clips whose atlas is not in yet
    int _awaited = 0; ///< counted clips of the present frame that still play
    std::size_t _currentFrame = 0;
    Token _timer; ///< the end of the frame, or of the pause between passes
    Ref<AnimationGround> _ground;
};

/// Loads and runs whatever the switches say. It can still be hidden.
class TimelineContainerNotStoped : public TimelineContainer {
public:
    TimelineContainerNotStoped(std::shared_ptr<const TimelineConfig> config, Weak<Sprite> parent, Point offset = {},
                               bool effect = false)
        : TimelineContainer(std::move(config), std::move(parent), {offset, true, effect}) {}

    void play() override {}
    void stop() override {}
};

} // namespace qm
