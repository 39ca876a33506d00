#include "view/widgets/simple_combo_box.hpp"

#include "game/core/panel_manager.hpp"
#include "platform/base/numbers.hpp"

#include <algorithm>
#include <string_view>

namespace qm {

namespace {

constexpr int BUTTON_FONT_SIZE = 32;
constexpr int ROW_FONT_SIZE = 28;
constexpr int TEXT_MARGIN = 10;
constexpr int ARROW_ROOM = 48;

TextStyle twoPartStyle(int size) {
    return TextStyle::narrow(size, INK).withBold(TextStyle::white(size, INK));
}

/// The blank between two words of a row: an ordinary space, or the no-break space that holds a level word to its
/// range ("Уровни 31-100").
constexpr std::string_view NO_BREAK_SPACE = "\u00A0";

/// Where the word that begins at `start` ends: at the next blank of either kind, or at the end of the text.
std::size_t wordEnd(const std::string& text, std::size_t start) {
    return std::min({text.find(' ', start), text.find(NO_BREAK_SPACE, start), text.size()});
}

} // namespace

std::string rowMarkup(const std::string& text, bool formatted) {
    if (!formatted || wordEnd(text, 0) == text.size()) return literal(text);
    // The wide word is the one that holds the row's number, so that "Levels 1-3", as a language that names the word
    // first writes it, sets the range wide as "1-3 Level" does; a row without a number sets its first word wide.
    std::size_t from = 0;
    std::size_t to = wordEnd(text, 0);
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = wordEnd(text, start);
        if (std::any_of(text.begin() + static_cast<std::ptrdiff_t>(start),
                        text.begin() + static_cast<std::ptrdiff_t>(end),
                        [](char letter) { return letter >= '0' && letter <= '9'; })) {
            from = start;
            to = end;
            break;
        }
        start = end + (text.compare(end, NO_BREAK_SPACE.size(), NO_BREAK_SPACE) == 0 ? NO_BREAK_SPACE.size() : 1);
    }
    return literal(text.substr(0, from)) + "<b>" + literal(text.substr(from, to - from)) + "</b>" +
           literal(text.substr(to));
}

void SimpleComboBoxItem::initialize() {
    const int width = _look.width;
    const double scale = PanelManager::appScale();
    setSize(width * scale, HEIGHT * scale);
    _parts = add<View>();
    _parts->setScale(scale);

    _separator = _parts->addImage(_look.separator);
    _separator->setWidth(_look.separatorWidth);
    _separator->setY(HEIGHT + _look.separatorDrop - _separator->height());
    _text =
        _parts->addText({}, twoPartStyle(ROW_FONT_SIZE).centered().boxed(width - 2 * TEXT_MARGIN), {TEXT_MARGIN, 8});
}

void SimpleComboBoxItem::setData(const ComboBoxRow& row) {
    _text->setText(rowMarkup(row.text, _formatted));
    _separator->setVisible(!row.hideSeparator);
}

void PickerListUpdated::visualize() {
    list().setRenderer<SimpleComboBoxItem>(_formatted, _look);
    setLabelFunction([formatted = _formatted](const ComboBoxRow& row) { return rowMarkup(row.text, formatted); });

    button().setLabelStyle(twoPartStyle(BUTTON_FONT_SIZE));
    button().setHorizontalAlign(HorizontalAlign::LEFT);
    Padding padding;
    padding.left = TEXT_MARGIN;
    padding.right = ARROW_ROOM;
    button().setPadding(padding);
    setWidth(_look.separatorWidth);

    dressButton();
    listen(this, OPEN, &PickerListUpdated::dressButton);
    listen(this, CLOSE, &PickerListUpdated::dressButton);
}

void PickerListUpdated::dressButton() {
    if (!_buttonSkin.empty()) {
        // The closed drop-down wears the pressed skin, as if it stood out, and the open one the raised skin.
        const auto skin = guiTexture(std::string(_buttonSkin) + (isOpen() ? "_upstate" : "_downstate"));
        return button().setSkins(skin, skin);
    }
    const std::string stem = isOpen() ? "radar_combobox_btn_expanded" : "radar_combobox_btn_normal";
    button().setSkins(guiTexture(stem + "_upState"), guiTexture(stem + "_downState"));
}

void PickerListUpdated::updateBackground() {
    const double scale = PanelManager::appScale();
    const Rect area(0, 0, toInt(_look.separatorWidth * scale),
                    toInt(list().length() * SimpleComboBoxItem::HEIGHT * scale));
    // The list stretches its skin by the bounds, which must not count the border that reaches beyond.
    const auto backdrop = make<Control>();
    backdrop->setSize(area.size());
    backdrop->add<PickerListBackground>(toInt(area.width), toInt(area.height), 1, 1, true);
    list().setBackgroundSkin(backdrop);
}

void SimpleComboBox::onCreate() {
    Sprite::onCreate();
    _list = addChild(makeList());
    listen(_list, Events::CHANGE, &SimpleComboBox::list_changeHandler);
}

void SimpleComboBox::addItem(std::string text, int id, std::vector<int> data, bool hideSeparator) {
    _list->list().addItem({std::move(text), id, std::move(data), hideSeparator});
}

void SimpleComboBox::removeAll() {
    _list->closeList();
    _list->list().removeAll();
}

void SimpleComboBox::list_changeHandler() {
    const auto* row = _list->selectedItem();
    if (!row) return;
    _id = row->id;
    raise(ITEM_CHANGE, *row);
}

} // namespace qm
