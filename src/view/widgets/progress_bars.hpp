#pragma once

#include "view/widgets/texturized_controls.hpp"

namespace qm {

/// The line of a running countdown, with the time left on it. It drops its parts when it leaves the stage.
class TimeProgressLine : public TexturizedSprite {
public:
    static constexpr double TITLE_OFFSET = 10;
    static constexpr double LINE_OFFSET = 3.5;
    static constexpr double MOVE_DELAY = 1;

    /// Without a size it has that of its texture.
    explicit TimeProgressLine(std::optional<Size> size = {}) : _size(size) {}

    /// To be called once a second: the line glides to its new length, or jumps with `quickly`. A negative `maxValue`
    /// keeps the maximum. In `reverse` the line grows from the right.
    void update(int progress, std::string text = {}, int maxValue = -1, bool quickly = false, bool reverse = false);
    const std::string& labelText() const { return _labelText; }

protected:
    void visualize() override;
    void onRemovedFromStage() override;

private:
    void show(double seconds);

    std::optional<Size> _size;
    bool _reverse = false;
    Ref<Image> _back;
    Ref<View> _track; ///< holds the line, and mirrors it
    Ref<Image> _line;
    Ref<Label> _label;
    int _maxValue = 0;
    int _currentValue = 0;
    std::string _labelText;
};

/// A light fill for the value, over a dark one for a second, larger value.
class DoubleMiniProgressBar : public TexturizedProgressBar {
public:
    /// Read within the range, like the first.
    double secondValue() const;
    void setSecondValue(double value) { change(_secondValue, value); }
    void setFillSecondSkin(Ref<DisplayObject> skin);

protected:
    void onCreate() override;
    void visualize() override;
    void refresh() override;

private:
    Ref<DisplayObject> _fillSecondSkin;
    double _secondValue = 0;
};

/// A shade that a clock's hand wipes off a 152 by 152 square. The holder and the label are its owner's; it is not
/// itself on the stage.
class CircularProgressBar : public Object {
public:
    static constexpr int RADIUS = 140;
    static constexpr int SIDE = 152;

    CircularProgressBar(Ref<Sprite> progressHolder, Ref<Label> timeLabel)
        : _progressHolder(std::move(progressHolder)), _timeLabel(std::move(timeLabel)) {}

    /// `percent` is the share that is done, from 0 to 1.
    void update(double percent, std::string text = {});

    bool visible() const { return _progressHolder->visible(); }
    void setVisible(bool visible);

protected:
    void onCreate() override;
    void onDispose() override { discard(_renderLayer); }

private:
    Ref<Sprite> _progressHolder;
    Ref<Label> _timeLabel;
    Ref<Image> _renderLayer;
};

} // namespace qm
