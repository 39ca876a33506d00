/*
 * Ties a button to a list that a callout shows on demand: triggering the button opens it, and
 * tapping a row closes it. A selection change rewrites the label first and is then raised again as
 * the picker's own event, so listeners find the new text already set.
 */
#include "platform/kit/picker_list.hpp"

namespace qm {

void PickerListBase::onCreate() {
    Control::onCreate();
    setButton(make<Button>());
    listen(_list, Events::CHANGE, [this] {
        updateLabel();
        raise(Events::CHANGE);
    });
    listen(_list, ListBase::ITEM_TRIGGERED, &PickerListBase::closeList);
}

void PickerListBase::onDispose() {
    closeList();
    _list->dispose();
    Control::onDispose();
}

void PickerListBase::setButton(Ref<Button> button) {
    // Null and the present button are ignored, so once `onCreate` has run there is a button for
    // the other methods to use unchecked.
    if (!button || button == _button) return;
    replacePart(_button, std::move(button));
    listen(_button, Events::TRIGGERED, &PickerListBase::openList);
    _button->setEnabled(isEnabled());
    updateLabel();
}

void PickerListBase::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    _button->setEnabled(enabled);
    if (!enabled) closeList();
}

void PickerListBase::updateLabel() {
    _button->setLabel(selectedLabel());
    invalidate();
}

void PickerListBase::openList() {
    if (isOpen()) return;
    _list->scrollToIndex(_list->selectedIndex());
    const auto callout = Callout::show(_list, this);
    // Without a callout the picker stays closed and OPEN is not raised.
    if (!callout) return;
    _callout = callout;
    listen(callout, Callout::CLOSE, [this] {
        _callout.reset();
        raise(CLOSE);
    });
    raise(OPEN);
}

void PickerListBase::closeList() {
    if (Callout* callout = _callout.get()) callout->close();
}

Size PickerListBase::measure() const {
    return _button->size();
}

void PickerListBase::refresh() {
    if (explicitWidth()) _button->setWidth(*explicitWidth());
    if (explicitHeight()) _button->setHeight(*explicitHeight());
    _button->validate();
}

} // namespace qm
