#pragma once

#include "platform/kit/text_input.hpp"
#include "view/widgets/texturized_controls.hpp"

namespace qm {

/// What the four sliders for counts share: the skins, whole steps, and a bed behind the track. A tap on the track goes
/// all the way. Unless it has been given a width, it is as long as its bed.
class CountSlider : public TexturizedSlider {
public:
    void setMaximum(double maximum) override;
    virtual void setRange(double min, double max);
    void setMax() { setValue(maximum()); }

protected:
    void onCreate() override;
    void dress(std::string_view bed, Point bedPosition);
    /// Writes the maximum wherever this slider shows it.
    virtual void showMaximum() = 0;
    /// Does nothing without a box.
    void showValueIn(TextInput* box) const;

    Ref<Image> _background;
};

/// With a box for the number and a label for the maximum, to the right of the bed. A subclass may move them after the
/// base's `visualize`. The box always ends up holding the value.
class BoxedSlider : public CountSlider {
protected:
    void build(Point bedPosition);
    virtual void textInputChangeHandler();

    Ref<Image> _inputTextBackground;
    Ref<TextInput> _textInput;
    Ref<Label> _textTotal;
};

/// Shows its maximum as "/12 345". Its `x` is where its bed starts.
class MobileSlider : public BoxedSlider {
public:
    static constexpr int BACKGROUND_OFFSET = -4;
    /// The value has changed, or a number has been typed.
    static constexpr LocalEvent<> VALUE_CHANGE{"valueChange"};

    /// The number in the box.
    int current() const;
    void setCurrent(int count);
    void setInputLabel(std::string text);
    /// Until the maximum next changes, shows this number in its place.
    void setTotalLabel(double total);

protected:
    void onCreate() override;
    void visualize() override;
    void showMaximum() override { setTotalLabel(maximum()); }
    void textInputChangeHandler() override;
    virtual void ChangeHandler() { raise(VALUE_CHANGE); }
    virtual void setCurrentAndDispatch(int count);
};

/// Shows its maximum in full digits.
class SimpleMobileSlider : public BoxedSlider {
public:
    static constexpr int BACKGROUND_OFFSET = -3;

    /// Other names for the value and the maximum.
    double current() const { return value(); }
    void setCurrent(double count) { setValue(count); }
    double total() const { return maximum(); }
    void setTotal(double total) { setMaximum(total); }
    /// Null until it is built.
    Label* totalLabel() const { return _textTotal.get(); }

protected:
    void visualize() override;
    void showMaximum() override;
    /// For a subclass to place the parts anew, once they are made.
    virtual void addElements() {}
};

/// Works with a box and a text of its owner's, which it keeps up to date. An emptied box leaves the value alone.
/// The build sets the value to the minimum.
class LinkedSlider : public CountSlider {
public:
    TextInput* textInput() const { return _textInput.get(); }
    void setTextInput(const Ref<TextInput>& box);

protected:
    void build(std::string_view bed, double width);
    /// A number has been typed.
    virtual void takeTyped(double number) { setValue(number); }

private:
    void onTyped();

    Weak<TextInput> _textInput;
};

/// The market's. A number beyond the range stays in the box as it was typed, unless it moves the thumb.
class LongMobileSlider : public LinkedSlider {
public:
    TextBlock* textMaximum() const { return _textMaximum.get(); }
    void setTextMaximum(const Ref<TextBlock>& field);
    /// An empty range is widened by 0.1.
    void setRange(double min, double max) override { LinkedSlider::setRange(min, min == max ? min + 0.1 : max); }

protected:
    void visualize() override;
    void showMaximum() override;

private:
    Weak<TextBlock> _textMaximum;
};

/// The stash's.
class SmallMobileSlider : public LinkedSlider {
public:
    Label* textMaximum() const { return _textMaximum.get(); }
    void setTextMaximum(const Ref<Label>& label);

protected:
    void visualize() override { build("slider_progress_small_back", 408); }
    void showMaximum() override;
    void takeTyped(double number) override;

private:
    Weak<Label> _textMaximum;
};

} // namespace qm
