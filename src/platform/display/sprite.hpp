#pragma once

#include "platform/display/image.hpp"
#include "platform/display/text/bitmap_text.hpp"

namespace qm {

class PictureMemory;

/// The container, and the base of views. Its size is that of its children, invisible ones included; the last child is
/// drawn on top. Disposing it disposes them.
class Sprite : public DisplayObject {
public:
    /// Makes a child and adds it on top: `auto bar = add<DemolishBar>(title);`
    template <class T, class... Args>
    Ref<T> add(Args&&... args) {
        return addChild(make<T>(std::forward<Args>(args)...));
    }
    Ref<Image> addImage(Texture texture, Point position = {});
    Ref<Quad> addQuad(const Rect& area, Color color, double alpha = 1);
    Ref<BitmapText> addText(std::string text, TextStyle style, Point position = {});

    /// Takes the child from its former parent; one that is here already only changes its place. Indexes are held
    /// within the list. A null or disposed child is ignored; an ancestor throws std::invalid_argument.
    template <class T>
    Ref<T> addChild(Ref<T> child) {
        return addChildAt(std::move(child), std::numeric_limits<int>::max());
    }
    template <class T>
    Ref<T> addChildAt(Ref<T> child, int index) {
        insertChild(child, index);
        return child;
    }

    /// Lets go of it, which disposes it unless somebody keeps a Ref. Ignores what is not a child.
    virtual void removeChild(DisplayPtr child);
    Ref<DisplayObject> removeChildAt(int index);
    void removeChildren();
    void disposeChildren();

    int numChildren() const { return static_cast<int>(_children.size()); }
    /// Copy it before a loop that may add or remove.
    const std::vector<Ref<DisplayObject>>& children() const { return _children; }
    /// Null outside the list.
    DisplayObject* childAt(int index) const;
    /// -1 for what is not a child.
    int childIndex(DisplayPtr child) const;
    /// True for itself and for every descendant.
    bool contains(DisplayPtr object) const;

    /// The child of that name; empty when there is none or it is no T.
    template <class T = DisplayObject>
    Ref<T> child(std::string_view name) const {
        return named(name, false).template as<T>();
    }
    /// The same among all descendants, nearer ones first.
    template <class T = DisplayObject>
    Ref<T> find(std::string_view name) const {
        return named(name, true).template as<T>();
    }

    virtual void setChildIndex(DisplayPtr child, int index);
    virtual void swapChildrenAt(int first, int second);
    void swapChildren(DisplayPtr first, DisplayPtr second) { swapChildrenAt(childIndex(first), childIndex(second)); }
    void bringToFront(DisplayPtr child) { setChildIndex(child, numChildren() - 1); }
    /// Ascending and stable. A list that is in order is left alone.
    void sortChildren(const std::function<double(const DisplayObject&)>& key = &DisplayObject::depthKey);

    /// Makes the sprite itself the target of touches on its descendants.
    void setTouchGroup(bool group) { _touchGroup = group; }

    /// Draws the subtree from one kept batch of the quads of an earlier picture, for as long as nothing under the
    /// sprite changes: any change below drops the batch, and the next picture that follows an unchanged frame is kept
    /// anew. The sprite's own transform, alpha and effects still apply, and it may move by whole pixels. No texture is
    /// made for it. Clips, colour matrices and layers below keep it drawing as usual.
    ///
    /// A descendant that is live in batches (a frame clip) keeps a place among the quads instead, where it is drawn as
    /// it then is at every picture: it plays on without dropping the batch. A batch of such places alone follows the
    /// sprite by any amount.
    void flatten();
    /// As `flatten`, but the kept quads are drawn once into a texture of their own, which then stands for them: for a
    /// large still picture of many quads, at the memory of its pixels. Under a colour matrix it draws from the quads.
    /// With a memory the pixels are kept there, and taken from there while what they show stays the same.
    void flattenToPicture(std::shared_ptr<PictureMemory> memory = nullptr);
    void unflatten();
    bool isFlattened() const;
    /// How many quads stand for the subtree now; 0 while it is drawn as usual.
    int flatQuads() const;
    /// How many places for live descendants the batch keeps now; 0 while it is drawn as usual.
    int flatLivePlaces() const;

    Rect localBounds() const override;

protected:
    ~Sprite() override;
    void onDispose() override;
    /// Every way of adding ends here.
    virtual void insertChild(Ref<DisplayObject> child, int index);

    void draw(Painter& painter) const override;
    Rect drawnBounds() const override;
    DisplayObject* hitContent(Point point, bool forTouch) override;

private:
    friend class DisplayObject;

    void setStage(Stage* stage) override;
    void announceArrival() override;
    void announceDeparture(const DisplayObject& leaver) override;
    void detach(DisplayObject& child);
    /// It has another holder now, or none.
    static void forgetCoverAnswersOf(const DisplayObject& moved);
    void orphanChildren();
    void moveChild(int from, int to);
    /// Tells that the child has a new place among its siblings.
    void reordered(const DisplayObject& child) const;
    Ref<DisplayObject> named(std::string_view name, bool deep) const;

    std::vector<Ref<DisplayObject>> _children;
    bool _touchGroup = false;
};

/// Disposes a view's part, if it has one, and forgets it.
template <class T>
void discard(Ref<T>& part) {
    if (const auto gone = std::exchange(part, nullptr)) gone->dispose();
}

} // namespace qm
