/*
 * Builds and updates the shared parts of a mail row and hosts that tile inside a list renderer.
 * The model may arrive before the tile has built itself, so both setData and visualize end in
 * update, which does nothing until model and parts are both there. Edit mode reaches a row in two
 * ways: update copies it from the model without animation, and a MAIL_EDIT_MODE_TOGGLE event
 * changes it on the spot, sliding if asked. The tile sees touches before they count as a press on
 * the row, and stops those that belong to its own buttons.
 */
#include "view/components/mail/base_mail_tile.hpp"

#include "game/services/sound/sound_data.hpp"
#include "platform/display/touch.hpp"
#include "platform/kit/toggles.hpp"

namespace qm {

TextureNames BaseMailTile::TEXTURE_NAMES() {
    return {"radio_btn_round_enabled_cn", "radio_btn_round_pressed_cn", "resource_helper_separator",
            "delete_btn_default", "delete_btn_down"};
}

void BaseMailTile::setData(std::shared_ptr<BaseMailData> data) {
    _data = std::move(data);
    update();
}

void BaseMailTile::visualize() {
    initialize();
    _built = true;
    update();
}

void BaseMailTile::initialize() {
    _ignoreTouchButtonsList.clear();
    // The flag has to be settled before this runs. Rows that are not mails get no marker, which is
    // why update tests the pointer.
    if (_isMailTile) {
        _unreadIndicator = addAt(make<Quad>(_tileSize.width, _tileSize.height, UNREAD_COLOR), {});
        _unreadIndicator->setAlpha(UNREAD_ALPHA);
        _unreadIndicator->setVisible(false);
    }
    _dateLabel = addLabel({}, TextStyle::narrow(26, INK).rightAligned().boxed(300), {_tileSize.width - 320, 8});
    _movableContainer = addAt(make<Sprite>(), {XPOS_DEFAULT_STATE, 0});

    auto radio = make<CheckBox>();
    radio->setSkins(guiTexture("radio_btn_round_enabled_cn"));
    radio->setSkin(ButtonState::SELECTED, guiTexture("radio_btn_round_pressed_cn"));
    // The row selects itself; the mark only shows it.
    radio->setTouchable(false);
    _radioButton = addChild(std::move(radio));
    place(_radioButton).centerVertically(_tileSize);

    _separator = addImage("resource_helper_separator");
    _separator->setWidth(_tileSize.width);
    _separator->setVisible(_showSeparator);

    listen(ManagerStream::MAIL_EDIT_MODE_TOGGLE, &BaseMailTile::onEditModeToggle);
    listen(this, Events::TOUCH, &BaseMailTile::onTouch, 1);
}

void BaseMailTile::update() {
    if (!_data || !_built) return;
    _isEditState = _data->isEditStateEnable;
    if (_unreadIndicator) _unreadIndicator->setVisible(_data->mail() && !_data->mail()->read);
    if (_dateLabel->text() != _data->date()) _dateLabel->setText(_data->date());
    // A newly bound row jumps to its state; a slide here would play whenever scrolling reuses a
    // row.
    tweenElementsOnEditModeToggled(false);
}

void BaseMailTile::showSeparator(bool show) {
    // Kept as well as applied, because the separator may not exist yet; initialize reads the kept
    // value.
    _showSeparator = show;
    if (_separator) _separator->setVisible(show);
}

void BaseMailTile::setSelections(bool state) {
    if (_radioButton) _radioButton->setSelected(state);
}

void BaseMailTile::setRendedrer(MailTileRenderer* renderer) {
    _renderer = renderer;
}

void BaseMailTile::onEditModeToggle(const MailEditMode& mode) {
    // The event names the list it is meant for, and tiles of other lists ignore it. A tile not
    // built yet takes its state from the model in update instead.
    if (mode.typeIndex != _typeIndex || !_built) return;
    _isEditState = mode.editState;
    tweenElementsOnEditModeToggled(mode.tween);
}

void BaseMailTile::tweenElementsOnEditModeToggled(bool tween) {
    // Running slides go first, or those of an earlier toggle would still move and hide the parts
    // that this call brings in.
    for (Token& slide : _slides) slide.cancel();
    _slides.clear();
    // Outside edit mode the mark waits just past the left edge: one that is 40 wide stands at -40,
    // and moves to 25 for editing.
    const double radioX = _isEditState ? RADIO_X : -_radioButton->width();
    const double contentX = _isEditState ? XPOS_EDIT_STATE : XPOS_DEFAULT_STATE;
    fade(*_radioButton, _isEditState, tween);
    if (_deleteBtn) fade(*_deleteBtn, _isEditState, tween);
    if (tween) {
        _slides.push_back(this->tween(_radioButton, EDIT_TWEEN_DURATION, {.x = radioX}));
        _slides.push_back(this->tween(_movableContainer, EDIT_TWEEN_DURATION, {.x = contentX}));
    } else {
        _radioButton->setX(radioX);
        _movableContainer->setX(contentX);
    }
}

void BaseMailTile::fade(DisplayObject& view, bool show, bool tween) {
    if (!tween) {
        view.setVisible(show);
        view.setAlpha(show ? 1 : 0);
        return;
    }
    // Shown before the tween starts, or the fade-in would run unseen. Hiding waits for the tween's
    // end for the same reason.
    if (show) view.setVisible(true);
    // Held weakly, so that a part which is gone by the end of the fade is passed over.
    const Weak<DisplayObject> target(&view);
    _slides.push_back(this->tween(view, EDIT_TWEEN_DURATION, {.alpha = show ? 1.0 : 0.0, .onComplete = [target, show] {
                                                                  if (auto shown = target.lock())
                                                                      shown->setVisible(show);
                                                              }}));
}

void BaseMailTile::addDeleteButton() {
    _deleteBtn = onTrigger(addChild(skinnedButton("delete_btn_default", "delete_btn_down")),
                           &BaseMailTile::deleteButton_triggeredHandler);
    place(_deleteBtn).alignRight(_tileSize, 20).centerVertically(_tileSize, EDIT_BUTTONS_DROP);
    ignoreTouches(_deleteBtn);
}

void BaseMailTile::deleteButton_triggeredHandler() {
    if (!_data || !_data->mail()) return;
    dispatch(ManagerStream::DELETE_BATTLE_MAIL, {.key = _data->mail()->key, .group = _data->mail()->groupId});
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

void BaseMailTile::removeElement(Ref<DisplayObject>& element) {
    if (!element) return;
    element->removeFromParent();
    element->dispose();
    element = nullptr;
}

void BaseMailTile::onTouch(const TouchEvent& event, const DisplayEvent& delivery) {
    for (const Touch& touch : event.touches) {
        if (!touch.isTouching(this)) continue;
        // Hidden buttons do not count, so outside edit mode the area of the delete button belongs
        // to the row.
        const bool onButton = std::ranges::any_of(_ignoreTouchButtonsList, [&](DisplayObject* button) {
            return button && button->visible() && touch.isTouching(button);
        });
        if (onButton || _touchClaimed) delivery.stopPropagation();
        if (touch.phase == TouchPhase::ENDED || touch.phase == TouchPhase::BEGAN) {
            // The claim is dropped only after the check above, so the ENDED phase of a claimed
            // touch is still kept from the row, and the next touch starts unclaimed.
            if (touch.phase == TouchPhase::ENDED) _touchClaimed = false;
        }
        return;
    }
}

void BaseMailTile::onDispose() {
    _data = nullptr;
    _renderer = {};
    _ignoreTouchButtonsList.clear();
    TexturizedSprite::onDispose();
}

void MailTileRenderer::onCreate() {
    ListItemRenderer::onCreate();
    _tile = addChild(_factory());
    _tile->setRendedrer(this);
    // The tile's parts come later than the row, which therefore has itself validated again once
    // they are there.
    listen(_tile, TexturizedObjectEvent::VISUALIZED, [this] { invalidate(); });
}

Size MailTileRenderer::measure() const {
    return _tile ? Size(_tile->tileSize().width, _tile->tileSize().height) : Size();
}

void MailTileRenderer::setData(const MailListItem& item) {
    // The first row of a list has no line above it; the contacts' list keeps it, under the search block.
    _tile->showSeparator(index() != 0 || _tile->typeIndex() == 2);
    _tile->setData(item.mailTileData);
    _tile->setSelections(isSelected());
    invalidate();
}

void MailTileRenderer::setSelected(bool selected) {
    ListItemRenderer::setSelected(selected);
    if (_tile) _tile->setSelections(selected);
}

void MailTileRenderer::trigger() {
    ListItemRenderer::trigger();
}

} // namespace qm
