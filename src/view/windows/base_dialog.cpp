#include "view/windows/base_dialog.hpp"

#include "platform/display/display.hpp"
#include "view/widgets/image_frames.hpp"
#include "view/windows/dialog_frame_rate.hpp"

namespace qm {

void BaseDialog::initializeBase() {
    PanelManager::setPanelsVisibility(false);

    _header = add<HeaderDialog>();
    listen(_header, HeaderDialogEvent::DIALOG_CLOSE, &BaseDialog::header_dialogCloseHandler);
    listen(_header, HeaderDialogEvent::VALIDATED, &BaseDialog::header_validatedHandler);

    lockDialogFrameRate(true);
    const auto onKey = [this](const KeyInput& key, const DisplayEvent& event) {
        if (key.code != Key::BACK || !takesBackKey() || coveredByDialog()) return;
        // One press is for the topmost dialog alone: the one it closes must not hand it on to the one beneath.
        event.stopImmediatePropagation();
        header_dialogCloseHandler();
    };
    // After an open pop-up's, which keeps the key from the dialogs under it, and after the application's own listener,
    // which must still see this dialog open and so not offer to quit.
    listen(display().stage(), Events::KEY_DOWN, onKey, BACK_KEY_PRIORITY);
}

bool BaseDialog::coveredByDialog() const {
    const auto* layer = parent();
    if (!layer) return false;
    const int own = layer->childIndex(const_cast<BaseDialog*>(this));
    if (own < 0) return false;
    const auto& siblings = layer->children();
    for (auto index = static_cast<std::size_t>(own) + 1; index < siblings.size(); ++index) {
        const auto* other = dynamic_cast<const BaseDialog*>(siblings[index].get());
        if (other && !other->disposed() && other->visible() && other->takesBackKey()) return true;
    }
    return false;
}

bool BaseDialog::coversScene() const {
    if (!_background || !_backgroundOpaque || !stage()) return false;
    for (const DisplayObject* object = _background.get(); object; object = object->parent()) {
        if (!object->visible() || object->alpha() < 1) return false;
    }
    return true;
}

void BaseDialog::keepBackKey() {
    const auto onKey = [this](const KeyInput& key, const DisplayEvent& event) {
        if (key.code != Key::BACK || !takesBackKey() || coveredByDialog()) return;
        event.stopImmediatePropagation();
        // A full-screen dialog laid over this one, such as a card opened from it, is the one that the key closes.
        BaseDialog* top = this;
        if (auto* layer = parent()) {
            for (int index = layer->childIndex(this) + 1; index < layer->numChildren(); ++index) {
                auto* above = dynamic_cast<BaseDialog*>(layer->childAt(index));
                if (above && above->visible()) top = above;
            }
        }
        top->header_dialogCloseHandler();
    };
    listen(display().stage(), Events::KEY_DOWN, onKey, KEPT_BACK_KEY_PRIORITY);
}

void BaseDialog::drawColorBackground(int width, int height, Color color, double alpha) {
    if (_background) return;
    _background = addChildAt(make<Quad>(width, height, color), 0);
    _background->setAlpha(alpha);
    _backgroundOpaque = alpha >= 1;
}

void BaseDialog::drawImageBackground(int width, int height, bool withBorder, double alpha, double textureScale) {
    if (_background) return;
    _background = addChildAt(make<ImageBackground>(width, height, alpha, textureScale, withBorder), 0);
    _backgroundOpaque = alpha >= 1;
}

void BaseDialog::addResourceHelper(int positionX, int positionY) {
    if (!_resourceHelper) _resourceHelper = addAt(make<ResourceHelper>(), {positionX, positionY});
}

void BaseDialog::showResources() {
    if (_resourceHelper) _resourceHelper->setVisible(true);
}

void BaseDialog::hideResources() {
    if (_resourceHelper) _resourceHelper->setVisible(false);
}

void BaseDialog::header_dialogCloseHandler() {
    PanelManager::closeNewGui(name());
    SoundData::playSound("minimize");
}

} // namespace qm
