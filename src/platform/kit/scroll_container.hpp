#pragma once

#include "platform/kit/item_layout.hpp"
#include "platform/kit/scroller.hpp"

namespace qm {

/// A scroller that is filled like a sprite: whatever is added goes into `content()`, which is then its parent.
///
/// It measures and lays out again when anything within it is added or removed, when a control in it changes size, and
/// before it scrolls. After moving, hiding or resizing a plain child of a layout, call `invalidate`.
class ScrollContainer : public Scroller {
public:
    /// Without one, children stay where they are put. A layout skips hidden children.
    const std::optional<ItemLayout>& layout() const { return _layout; }
    void setLayout(std::optional<ItemLayout> layout) { change(_layout, std::move(layout)); }

    using Scroller::content;

    // These speak of the content. Only the first two are virtual: through a plain Sprite, the others see raw children.
    void removeChild(DisplayPtr child) override;
    void setChildIndex(DisplayPtr child, int index) override;
    void bringToFront(DisplayPtr child) { setChildIndex(child, std::numeric_limits<int>::max()); }
    void swapChildren(DisplayPtr first, DisplayPtr second);
    Ref<DisplayObject> removeChildAt(int index) { return content().removeChildAt(index); }
    void removeChildren() { content().removeChildren(); }
    void disposeChildren() { content().disposeChildren(); }
    int numChildren() const { return content().numChildren(); }
    const std::vector<Ref<DisplayObject>>& children() const { return content().children(); }
    DisplayObject* childAt(int index) const { return content().childAt(index); }
    int childIndex(DisplayPtr child) const { return content().childIndex(child); }
    template <class T = DisplayObject>
    Ref<T> child(std::string_view name) const {
        return content().child<T>(name);
    }

protected:
    void onCreate() override;
    void insertChild(Ref<DisplayObject> child, int index) override;
    Size measureContent(Size view) const override;
    void layOutContent() override;

private:
    std::vector<Size> itemSizes() const;

    std::optional<ItemLayout> _layout;
};

} // namespace qm
