/*
 * Keeps a marshal's details in plain fields and mirrors them in widgets once those exist. Each
 * setter stores its value first and touches a widget only if it is there; visualize makes the
 * widgets and then replays the stored values through the same helpers, so values may come before
 * or after the build. The fill method sets everything in one go, in a hidden or a known form.
 * Callers name armour by slot number, while the badge holds three boxes in drawing order, with
 * boxOf translating between them.
 */
#include "view/components/military/marshal_badge.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/marshal_data.hpp"
#include "view/components/marshal_card.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/fit_width.hpp"
#include "view/widgets/labeled_progress_bar.hpp"

namespace qm {

namespace {

constexpr double TOP = 18;
constexpr double LEFT = 14;
/// Room for the radio mark before the portrait.
constexpr double RADIO_SPACE = 80;
constexpr double GAP = 22;
constexpr double RIGHT_MARGIN = 14;
constexpr double BAR_TOP = TOP + 46;
constexpr double BAR_HEIGHT = 32;
constexpr double ARMOR_TOP = BAR_TOP + BAR_HEIGHT + 10;
// Makes the armour frame end level with the portrait: it starts at 18 + 46 + 32 + 10 = 106 and is
// 18 + 180 - 106 = 92 high, so both end at 198. A 64 high piece centred in it has 14 free above
// and below.
constexpr double ARMOR_HEIGHT = TOP + MarshalBadge::SLOT_SIZE - ARMOR_TOP;
constexpr double PIECE_SIZE = 64;
/// What a slot's caption leaves free of its picture, on each side together.
constexpr double CAPTION_INSET = 12;
constexpr Color BAR_TEXT = 0xFCEED3;
/// From it on, a marshal has no next level to show.
constexpr int MAX_LEVEL = 20;

// In the order of SLOTS, like CAPTIONS below; a change of order in one has to be made in all
// three.
constexpr std::array<std::string_view, 3> EMPTY_PICTURES{"marshal_empty_helmet", "marshal_empty_body",
                                                         "marshal_empty_weapon"};
/// `Language::craftDialog::radioType` by box.
constexpr std::array<int, 3> CAPTIONS{2, 1, 0};

} // namespace

// Slot 3 gives box 0, slot 1 gives box 2, and a number outside SLOTS gives -1, which callers treat
// as no box.
int MarshalBadge::boxOf(int slot) {
    const auto found = std::ranges::find(SLOTS, slot);
    return found == SLOTS.end() ? -1 : static_cast<int>(found - SLOTS.begin());
}

void MarshalBadge::fill(const MarshalBadgeContent& content) {
    // Clears first, because the paths below may set fewer slots or none, and pieces of the marshal
    // shown before would stay.
    for (int slot : SLOTS) wear(slot, {});
    if (content.hidden) {
        setPortrait({});
        setLevel("?");
        setName(Language::common::marshal());
        setExperience(Language::common::hintXP() + Language::common::doubleDot() + " ?", 0, 0);
        return;
    }
    // An id without a record leaves portrait and name empty, while level and experience are still
    // shown.
    const auto record = DictionaryInfo::marshal()[content.id];
    setPortrait(record ? record->mainFaceSource() : std::string());
    setLevel(std::to_string(content.level));
    setName(record ? record->name() : std::string());
    std::string text = "<b>" + Language::common::hintXP() + Language::common::doubleDot() + "</b> " +
                       MathEX::numberToString(content.xp);
    // At MAX_LEVEL the need is 0, so the text shows the experience alone and showExperience leaves
    // the bar empty.
    const int need = content.level < MAX_LEVEL ? marshalThreshold(content.level) : 0;
    if (need > 0) text += "/<b>" + MathEX::numberToString(need) + "</b>";
    setExperience(std::move(text), content.xp, need);
    if (!content.armors) return;
    for (const auto& [slot, armorId] : *content.armors) {
        // An armour id unknown to the rules is passed over and its slot stays empty.
        const auto& armor = DictionaryInfo::armors()[armorId];
        if (armor) wear(slot, armor->iconSmallSource());
    }
}

void MarshalBadge::setLevel(std::string level) {
    _level = std::move(level);
    if (_levelBadge) _levelBadge->setText(_level);
}

void MarshalBadge::setName(std::string name) {
    _name = std::move(name);
    if (_textName) _textName->setText(_name);
}

// All three values are stored before the redraw, since the bar is drawn from them together.
void MarshalBadge::setExperience(std::string text, int xp, int need) {
    _xpText = std::move(text);
    _xp = xp;
    _need = need;
    showExperience();
}

void MarshalBadge::setPortrait(std::string url) {
    _portrait = std::move(url);
    showPortrait();
}

void MarshalBadge::wear(int slot, std::string iconUrl) {
    const int index = boxOf(slot);
    if (index < 0) return;
    _boxes[index].url = std::move(iconUrl);
    showBox(index);
}

const std::string& MarshalBadge::worn(int slot) const {
    // Lasts for the whole run, so the reference returned for an unknown slot stays valid.
    static const std::string none;
    const int index = boxOf(slot);
    return index < 0 ? none : _boxes[index].url;
}

// The two marks exist only with the radio option and after the build; one is shown and the other
// hidden.
void MarshalBadge::setSelected(bool selected) {
    _selected = selected;
    if (_radioEnabled) _radioEnabled->setVisible(_selected);
    if (_radioDisabled) _radioDisabled->setVisible(!_selected);
}

void MarshalBadge::setSeparatorVisible(bool visible) {
    _separatorVisible = visible;
    if (_separator) _separator->setVisible(visible);
}

Label* MarshalBadge::slotLabel(int slot) const {
    const int index = boxOf(slot);
    return index < 0 ? nullptr : _boxes[index].caption.get();
}

DisplayObject* MarshalBadge::emptyPicture(int slot) const {
    const int index = boxOf(slot);
    return index < 0 ? nullptr : _boxes[index].empty.get();
}

void MarshalBadge::visualize() {
    // For a width of 720 without the radio mark: left is 14, right is 14 + 180 + 22 = 216 and the
    // column is 720 - 216 - 14 = 490 wide. The radio mark moves left and right by 80 and narrows
    // the column to 410.
    const double left = LEFT + (_options.radio ? RADIO_SPACE : 0);
    const double right = left + SLOT_SIZE + GAP;
    const double columnWidth = _options.width - right - RIGHT_MARGIN;

    if (_options.radio) {
        _radioEnabled = addImage("checkbox_round_selected");
        _radioDisabled = addImage("checkbox_round_disabled");
        for (const auto& mark : {_radioEnabled, _radioDisabled})
            place(mark).x(LEFT + (RADIO_SPACE - mark->width()) / 2 - 6).y(TOP + (SLOT_SIZE - mark->height()) / 2);
        setSelected(_selected);
    }

    _slot = addAt(make<SlotUI>(), {left, TOP});
    _slot->setName("marshalPortrait");
    _slot->setWidth(SLOT_SIZE);
    _slot->setHeight(SLOT_SIZE);
    _levelBadge = addAt(make<LevelTextUI>(), {left + SLOT_SIZE - 34, TOP - 10});

    _textName = addLabel({}, TextStyle::white(34, INK).boxed(columnWidth), {right, TOP});
    _progress =
        addAt(make<LabeledProgressBar>(guiTexture("marshal_progress_back"), guiTexture("progress_small_green_ccc")),
              {right, BAR_TOP});
    _progress->setSize({columnWidth, BAR_HEIGHT});
    _progress->setPadding({.top = 4, .right = 4, .bottom = 4, .left = 4});
    _progress->setTextFormat(TextStyle::narrow(26, BAR_TEXT).centered().withBold(TextStyle::white(26, BAR_TEXT)));

    addSliced("resource_big_border", {right, ARMOR_TOP, columnWidth, ARMOR_HEIGHT});
    const double boxWidth = columnWidth / 3;
    for (int index = 0; index < 3; ++index) {
        Box& box = _boxes[index];
        // Each box is a third of the column. With the column at 216 and 490 wide, the middle box
        // is centred at 216 + 490 / 2 = 461.
        const Point centre{right + boxWidth * (index + 0.5), ARMOR_TOP + ARMOR_HEIGHT / 2};
        box.empty = addImage(EMPTY_PICTURES[index]);
        box.empty->setSize({PIECE_SIZE, PIECE_SIZE});
        box.empty->setPosition(centre - Point{PIECE_SIZE / 2, PIECE_SIZE / 2});
        box.caption = addLabel(Language::craftDialog::radioType(CAPTIONS[index]),
                               TextStyle::narrow(22, BAR_TEXT).centered().wrapped(boxWidth - 8).limitedTo(2));
        // The caption keeps within its slot's picture: a longer word, as some languages have, is drawn smaller.
        fitWidth(*box.caption, PIECE_SIZE - CAPTION_INSET);
        place(box.caption)
            .centerHorizontally(Rect(right + boxWidth * index, 0, boxWidth, 0))
            .centerVertically(*box.empty);
        // Brings up a piece that was worn before the build, when showBox had no widgets to work
        // on.
        showBox(index);
    }

    if (_options.separator) {
        _separator = addStretched("quest_block_separator", {0, HEIGHT - 12, _options.width, 12});
        setSeparatorVisible(_separatorVisible);
    }
    // Otherwise the widgets added after the level badge would be drawn over it.
    bringToFront(_levelBadge);
    setLevel(_level);
    setName(_name);
    showExperience();
    showPortrait();
}

void MarshalBadge::showBox(int index) {
    Box& box = _boxes[index];
    if (!box.empty) return;
    const bool worn = !box.url.empty();
    box.empty->setVisible(!worn);
    box.caption->setVisible(!worn);
    // The same address keeps its loaded icon, so filling again with the same piece does not load
    // it anew. As fill clears every slot first, this helps only direct calls of wear.
    if (box.icon && box.icon->url() == box.url) return;
    discard(box.icon);
    if (!worn) return;
    box.icon = addPicture(box.url, box.empty->bounds().center(), {.box = Size{PIECE_SIZE, PIECE_SIZE}});
}

void MarshalBadge::showPortrait() {
    if (!_slot) return;
    // With a picture, compares its address with the wanted one; without one, there is nothing to
    // do only if none is wanted.
    if (_portraitImage ? _portraitImage->url() == _portrait : _portrait.empty()) return;
    if (_portrait.empty()) {
        // Forgets the old picture, so that setting its address again later is not taken for no
        // change.
        _portraitImage = nullptr;
        _slot->addSlot(make<Sprite>());
        return;
    }
    _portraitImage = make<ImageURL>(_portrait, ImageURL::Options{.box = Size{170, 170}});
    _slot->addSlot(_portraitImage);
}

// The bar is clamped while the text is not: 1300 of 1000 fills the bar and still reads 1300.
// Without a need it is drawn as 0 of 1, which avoids a maximum of zero.
void MarshalBadge::showExperience() {
    if (!_progress) return;
    if (_need > 0) {
        _progress->update(std::min(_xp, _need), _xpText, _need, true);
    } else {
        _progress->update(0, _xpText, 1, true);
    }
}

} // namespace qm
