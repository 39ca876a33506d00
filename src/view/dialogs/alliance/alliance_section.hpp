#pragma once

#include "view/widgets/view.hpp"

namespace qm {

/// A sub-page of the player's alliance page, and of an alliance's card.
class IMyAllianceSection {
public:
    /// Gives the section its size; its view is built as soon as it stands on a stage.
    virtual void initialize(int contentWidth, int contentHeight) = 0;
    virtual bool initialized() const = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;

protected:
    ~IMyAllianceSection() = default;
};

/// Builds its one view once, when it has been given its size and has reached a stage. A subclass makes the view in
/// `addUI`, over `contentWidth` and `contentHeight`, keeps it in `_ui` and adds it.
class BaseSection : public View, public IMyAllianceSection {
public:
    void initialize(int contentWidth, int contentHeight) override;
    bool initialized() const override { return _initialized; }
    bool visible() const override { return View::visible(); }
    void setVisible(bool visible) override { View::setVisible(visible); }

    int contentWidth() const { return _contentWidth; }
    int contentHeight() const { return _contentHeight; }

protected:
    void onAddedToStage() override;
    void onDispose() override;

    virtual void addUI() {}
    void removeUI();

    Ref<DisplayObject> _ui;

private:
    void build();

    int _contentWidth = 0;
    int _contentHeight = 0;
    bool _initialized = false;
    bool _built = false;
};

} // namespace qm
