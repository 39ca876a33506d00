#pragma once

#include "view/widgets/texturized_controls.hpp"
#include "view/windows/base_panel.hpp"

namespace qm {

/// A page of a tabbed dialog. It is as large as its content area, and scrolls vertically when it holds more.
///
/// A page costs nothing until it is first shown. Then `initialize` runs, `visualize` once the GUI textures are in, and
/// `onActivate`; at each later showing only the last. None of them need call its base's.
class Section : public TexturizedScrollContainer {
public:
    /// A page that answers false is initialized again whenever it is shown.
    virtual bool initialized() const { return isInitialized(); }
    /// Whether it is the page that is shown.
    bool activate() const { return _activate; }
    void setActivate(bool active);

    BasePanel* panel() const { return _panel.get(); }
    /// Also takes the dialog's data.
    void setPanel(BasePanel& panel);
    /// What the dialog was opened with: `dialogData<AttackDialogData>().location`. Throws for another type.
    template <class Data>
    Data& dialogData() const {
        if (auto* data = _dialogData.get<Data>()) return *data;
        throw std::logic_error("the page's dialog has other data");
    }

    int contentWidth() const { return _contentWidth; }
    int contentHeight() const { return _contentHeight; }
    Rect contentArea() const { return {0, 0, _contentWidth, _contentHeight}; }
    void setContentWidth(int width);
    void setContentHeight(int height);

    /// What the page wants of the dialog around it. Only the building dialog asks.
    virtual bool showResources() const { return true; }
    bool showResourcesesSeparator() const { return _showResourcesesSeparator; }
    bool showTabsSeparator() const { return _showTabsSeparator; }

    /// The back button and the back key. A page with levels of its own steps back through them first.
    virtual void clickBackHandler() { closeDialog(); }
    /// Whether, under a vertical menu, the back button leads to that menu instead of to `clickBackHandler`.
    virtual bool returnsToTabList() const { return false; }

    /// Requests to the dialog; each does nothing until its handler is set. Tab -1 is the vertical menu.
    void closeDialog() const { _closeHandler(); }
    void applyTabHandler(int tabId = -1) const { _applyTabHandler(tabId); }
    void setCaption(std::string text) const { _setCaptionHandler(std::move(text)); }

    void setCloseHandler(Callback<> handler) { _closeHandler = std::move(handler); }
    void setApplyTabHandler(Callback<int> handler) { _applyTabHandler = std::move(handler); }
    void setCaptionHandler(Callback<std::string> handler) { _setCaptionHandler = std::move(handler); }

protected:
    void onCreate() override;

    /// The page is shown, and has been built; and it no longer is.
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    /// The dialog is closing, whether or not the page was ever shown. Its listeners end by themselves.
    virtual void finalize() {}

    bool _showResourcesesSeparator = false;
    bool _showTabsSeparator = true;

private:
    friend class BaseDialogTab;

    void initializeForShowing();

    Weak<BasePanel> _panel;
    PanelData _dialogData;
    int _contentWidth = 0;
    int _contentHeight = 0;
    bool _activate = false;
    bool _built = false;
    Callback<> _closeHandler;
    Callback<int> _applyTabHandler;
    Callback<std::string> _setCaptionHandler;
};

} // namespace qm
