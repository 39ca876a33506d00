#pragma once

#include "platform/kit/button.hpp"

namespace qm {

/// A thumb on a track that picks a number, and raises Events::CHANGE. A touch on the thumb is the slider's at once; one
/// on the track is left to the scrollers around it until it turns out to be a tap or a drag along the track.
/// Its parts are added on top as they are set, so a child at index 0 stays behind them.
class Slider : public Control {
public:
    double value() const { return _value; }
    /// Rounded to a step, counted from the minimum, and held within the range. Both ends can always be reached.
    virtual void setValue(double value);
    double minimum() const { return _minimum; }
    double maximum() const { return _maximum; }
    /// Both pull the value into the new range.
    virtual void setMinimum(double minimum);
    virtual void setMaximum(double maximum);
    /// 0, as at first, allows any value.
    double step() const { return _step; }
    void setStep(double step) { _step = step; }
    /// The most that a tap on the track moves the value toward it; 0, as at first, is no limit.
    double page() const { return _page; }
    void setPage(double page) { _page = page; }
    /// A vertical slider has its minimum at the bottom.
    void setDirection(Axis direction) { change(_direction, direction); }

    Button* thumb() const { return _thumb.get(); }
    Button* minimumTrack() const { return _minimumTrack.get(); }
    Button* maximumTrack() const { return _maximumTrack.get(); }
    void setThumb(Ref<Button> thumb);
    /// The tracks keep their thickness and meet under the thumb's middle; a minimum track alone spans the slider.
    void setMinimumTrack(Ref<Button> track);
    void setMaximumTrack(Ref<Button> track);

    bool isDragging() const { return _grip.has_value(); }

protected:
    void onCreate() override;
    void onRemovedFromStage() override;
    Size measure() const override;
    void refresh() override;
    DisplayObject* hitContent(Point point, bool forTouch) override;

private:
    void onTouch(const TouchEvent& event);
    void endTouch();
    void pageToward(double target);
    double thumbLength() const;
    double thumbStart() const;
    /// How far a touch is from the minimum's end.
    double distanceOf(const Touch& touch) const;
    double valueAt(double thumbStart) const;
    void placePart(Button& part, double start) const;

    Ref<Button> _thumb, _minimumTrack, _maximumTrack;
    Size _minimumTrackSize, _maximumTrackSize; ///< as they came
    Axis _direction = Axis::HORIZONTAL;
    double _value = 0;
    double _minimum = 0;
    double _maximum = 0;
    double _step = 0;
    double _page = 0;
    std::optional<int> _touchId;
    std::optional<double> _grip; ///< from the thumb's start to the finger that drags it
};

} // namespace qm
