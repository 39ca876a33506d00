#pragma once

#include "platform/display/sprite.hpp"
#include "platform/kit/metrics.hpp"

namespace qm {

/// A picture that a control stretches, with the size that it came in.
struct Skin {
    Ref<DisplayObject> object;
    Size naturalSize;

    Skin() = default;
    Skin(std::nullptr_t) {}
    template <class T>
    Skin(Ref<T> picture) : object(picture), naturalSize(picture ? picture->size() : Size()) {}
    /// An empty texture gives no skin.
    Skin(const Texture& texture) : Skin(texture ? make<Image>(texture) : nullptr) {}

    explicit operator bool() const { return bool(object); }
    /// Both do nothing without a picture.
    void cover(const Rect& area) const;
    void setVisible(bool visible) const;
};

/// The base of the touch controls: a sprite with a size of its own, which arranges its parts once before the next
/// picture however many of its properties have changed. Foreign children are drawn and touched as in any sprite, but
/// do not count toward its size.
///
/// Its size can be read at any time. Events::RESIZE follows from the validation that finds it changed.
class Control : public Sprite {
public:
    /// A disabled control ignores touches, though they do not pass through it.
    bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled) { change(_enabled, enabled); }

    /// Both fix that side and do not scale. NaN lets it follow the content again.
    void setWidth(double width) override;
    void setHeight(double height) override;
    std::optional<double> explicitWidth() const { return _explicitWidth; }
    std::optional<double> explicitHeight() const { return _explicitHeight; }
    /// Limits of a side that follows the content.
    Size maxSize() const { return _maxSize; }
    virtual void setMaxWidth(double width) { change(_maxSize.width, width); }
    void setMaxHeight(double height) { change(_maxSize.height, height); }
    void setMinSize(Size size) { change(_minSize, size); }

    /// Its size before scaling.
    Size actualSize() const { return _invalid ? constrainedSize() : _size; }
    Rect localBounds() const override { return {{}, actualSize()}; }

    bool isInitialized() const { return _initialized; }
    /// Asks for a `refresh` before the next picture in which it is on a stage.
    void invalidate();
    /// Brings the parts up to date now, on a stage or not.
    void validate();
    /// Whether a `refresh` is to come before the next picture: it has been invalidated since, on a stage.
    bool refreshPending() const { return _invalid && _queued; }

protected:
    /// Runs once, on first reaching a stage, before the listeners of ADDED_TO_STAGE.
    virtual void initialize() {}
    /// Brings that moment forward.
    void ensureInitialized();
    /// The size that the content asks for. It changes nothing, and may be asked before `initialize`.
    virtual Size measure() const { return {}; }
    /// Arranges the parts within `actualSize`. Off the stage, `validate` may run it before `initialize`.
    virtual void refresh() {}

    void onAddedToStage() override;
    DisplayObject* hitContent(Point point, bool forTouch) override;

    /// Stores a property and invalidates, if it differs; tells whether it did.
    template <class Field, class Value>
    bool change(Field& field, Value&& value) {
        if (field == value) return false;
        field = std::forward<Value>(value);
        invalidate();
        return true;
    }
    /// Puts a new part (or none) in the place of the former one, directly in this control and below `above`.
    template <class T>
    void replacePart(Ref<T>& part, Ref<T> replacement, DisplayPtr above = nullptr) {
        if (part == replacement) return;
        exchangeChild(part, replacement, above);
        part = std::move(replacement);
    }
    void replaceSkin(Skin& skin, Skin replacement, DisplayPtr above = nullptr) {
        if (skin.object != replacement.object) skin.naturalSize = replacement.naturalSize;
        replacePart(skin.object, replacement.object, above);
    }

private:
    Size constrainedSize() const;
    void exchangeChild(DisplayPtr former, const Ref<DisplayObject>& replacement, DisplayPtr above);
    void enqueue();
    static void validateQueued();

    std::optional<double> _explicitWidth;
    std::optional<double> _explicitHeight;
    Size _minSize;
    Size _maxSize{TextLayout::UNBOUNDED, TextLayout::UNBOUNDED};
    Size _size; ///< as last validated
    bool _enabled = true;
    bool _initialized = false;
    bool _invalid = true;
    bool _queued = false;
    bool _validating = false;
};

} // namespace qm
