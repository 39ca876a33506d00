#pragma once

#include "game/services/sound/sound_data.hpp"
#include "view/widgets/header_dialog.hpp"
#include "view/windows/base_panel.hpp"
#include "view/windows/resource_helper.hpp"

namespace qm {

/// A full-screen dialog. Its header is there when `initialize` runs, and it hears the device's back key.
class BaseDialog : public BasePanel {
public:
    int layer() const override { return UILayerManager::CENTER_LAYER; }
    bool panelQueueAllowed() const { return _panelQueueAllowed; }
    int originWidth() const { return _originWidth; }
    int originHeight() const { return _originHeight; }

    HeaderDialog& header() const { return *_header; }
    void setCaption(std::string value) { _header->setTitleText(std::move(value)); }

    /// The back chain is about to close this dialog and will return to one of its name, opened with `chainData`.
    virtual void saveTabForChain(const PanelData& /*chainData*/) {}

    /// A card that a dialog outside the back chain opens lays itself over that dialog, which stays as it is, instead
    /// of closing it; the chain goes on under both.
    virtual bool laysOverUnchained() const { return false; }
    /// Another full-screen dialog that takes the back key stands over this one on its layer, and so is the one that
    /// the key is for.
    bool coveredByDialog() const;
    /// It is shown as drawn over an opaque background: nothing of the scenes beneath can be seen.
    bool coversScene() const;
    /// Whether the back key is this dialog's while it is the topmost; one that waits to show lets it pass.
    virtual bool takesBackKey() const { return true; }

protected:
    void initializeBase() override;

    /// Under everything. The first background that is drawn stays.
    void drawColorBackground(int width, int height, Color color, double alpha = 0.7);
    void drawImageBackground(int width, int height, bool withBorder = false, double alpha = 1, double textureScale = 1);
    /// Over the content area, as most dialogs want it.
    void drawImageBackground() { drawImageBackground(contentWidth(), contentHeight()); }

    /// Does nothing when there is a strip; the other three do nothing when there is none.
    void addResourceHelper(int positionX = 0, int positionY = 0);
    void removeResourceHelper() { discard(_resourceHelper); }
    void showResources();
    void hideResources();

    /// The header's back button and the device's back key. Here it closes the dialog, with a sound.
    virtual void header_dialogCloseHandler();
    /// The back key reaches every open dialog. After this it stops here, and leaves the dialogs below as they are.
    void keepBackKey();
    /// The header has been built, and has its bank panel.
    virtual void header_validatedHandler() {}

    Ref<HeaderDialog> _header;
    Ref<DisplayObject> _background; ///< null until one is drawn
    bool _backgroundOpaque = false;
    Ref<ResourceHelper> _resourceHelper;
    /// For a dialog that closes at a tap on its background.
    bool _allowExitEsc = true;
    /// Switched off in `initialize` by a dialog that opens over the others and stays out of the back chain.
    bool _panelQueueAllowed = true;
    /// The size of a subclass's own centred content.
    int _originWidth = 0;
    int _originHeight = 0;
};

} // namespace qm
