#include "view/hud/pop_up_panel.hpp"

#include "game/content/file_list.hpp"
#include "game/language/common.hpp"
#include "game/language/phrases.hpp"
#include "game/managers/item/shop_manager.hpp"
#include "game/model/game_utils.hpp"
#include "game/protocol/records/present_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/material_data.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/numbers.hpp"
#include "platform/kit/button.hpp"
#include "view/components/award_row.hpp"
#include "view/widgets/header_dialog.hpp"
#include "view/windows/ui_layer_manager.hpp"

namespace qm {

namespace {

constexpr double FADE_TIME = 0.5;
constexpr int LEAVING_Y = -70;
/// Between a toast that leaves and the one that takes its place.
constexpr int LEAVING_GAP = 10;
constexpr std::size_t MAX_QUEUE = 10;

constexpr int ICON_SIZE = 120;
constexpr int ICON_ROOM = 150;
constexpr int CAPTION_WIDTH = 350;
constexpr int WIDENING = 100;
constexpr int PADDING = 16;
/// Until its pictures have come a toast is taken to be this large.
constexpr Size UNBUILT_SIZE{768, 120};
/// The steps in which a toast moves away from the middle, until it covers no title or button.
constexpr double CLEARING_STEP = 10;
/// Headers, section bands and story captions are set in these fonts.
constexpr std::string_view TITLE_FONTS = "titles";

/// Adds a line for each thing that the gift holds; the picture becomes that of the last one. Ids that the rules lack
/// are left out.
void addAwardSummary(const PresentData& gift, std::string& caption, std::string& icon) {
    using Language::RewardKind;
    const auto add = [&](RewardKind kind, const std::string& name, double count, const std::string& picture) {
        caption += "\n" + Language::awardLine(Language::RewardList::TOAST, kind, name, count);
        if (!picture.empty()) icon = picture;
    };

    if (gift.money() > 0) add(RewardKind::CRYSTALS, Language::common::realMoney(), gift.money(), {});
    if (gift.xp() > 0) add(RewardKind::EXPERIENCE, Language::common::hintXP(), gift.xp(), FileList::miniIconXp());

    ShopManager::Items items;
    for (const auto& [id, count] : gift.listItem()) {
        if (const auto item = DictionaryInfo::items()[id]) items.push_back(item);
    }
    for (const auto& item : ShopManager::sortItemsBySortId(items)) {
        add(RewardKind::ITEM, item->name(), valueAt(gift.listItem(), item->id), item->iconSource());
    }
    for (const auto& [id, amount] : gift.listResource()) {
        add(RewardKind::RESOURCE, GameUtils::getResourceName(id), amount, GameUtils::getResourceIcon(id));
    }
    for (const auto& [id, count] : gift.listUnit()) {
        if (const auto unit = DictionaryInfo::units()[id])
            add(RewardKind::UNIT, unit->name(), count, unit->iconSource());
    }
    for (const auto& [id, count] : gift.listMaterial()) {
        const auto material = DictionaryInfo::materials()[id];
        if (material) add(RewardKind::MATERIAL, material->caption(), count, material->iconMobile120Source());
    }
}

/// Widens a caption that is too tall, for as long as that saves a line and it stays within `maxWidth`.
void widen(BitmapText& caption, double maxHeight, double maxWidth) {
    while (caption.height() > maxHeight && caption.width() + WIDENING <= maxWidth) {
        const Size before = caption.size();
        caption.setWidth(before.width + WIDENING);
        if (caption.height() >= before.height) return caption.setWidth(before.width);
    }
}

/// The buttons, headers, titles and award tiles of the open dialogs, in screen pixels: a toast leaves them in sight.
/// A quest's award is what its dialog is opened to show, as its building's toast comes.
void collectKeepClear(const DisplayObject& object, std::vector<Rect>& areas) {
    if (!object.visible() || object.alpha() == 0) return;
    if (dynamic_cast<const Button*>(&object) || dynamic_cast<const HeaderDialog*>(&object) ||
        dynamic_cast<const AwardTile*>(&object) || object.name() == KEEP_IN_SIGHT) {
        return areas.push_back(object.boundsIn(nullptr));
    }
    if (const auto* text = dynamic_cast<const BitmapText*>(&object)) {
        const auto& font = text->style().font;
        if (font && font->name().starts_with(TITLE_FONTS)) areas.push_back(text->boundsIn(nullptr));
        return;
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
        for (const auto& child : sprite->children()) collectKeepClear(*child, areas);
    }
}

} // namespace

std::optional<double> clearOffset(Rect toast, Rect room, const std::vector<Rect>& keepClear) {
    const auto fits = [&](double offset) {
        const Rect moved = toast.moved({0, offset});
        return moved.y >= room.y && moved.bottom() <= room.bottom() &&
               std::ranges::none_of(keepClear, [&](const Rect& area) { return area.intersects(moved); });
    };
    for (double step = 0; step <= room.height; step += CLEARING_STEP) {
        if (fits(-step)) return -step;
        if (fits(step)) return step;
    }
    return std::nullopt;
}

void PopUpTile::show() const {
    if (!_message.soundId.empty()) SoundData::playSound(_message.soundId);
}

void PopUpTile::visualize() {
    std::string text = _message.text;
    std::string icon = _message.icon;
    if (_message.present) addAwardSummary(*_message.present, text, icon);

    const auto back = addChild(slicedImage("you_eraned_back"));
    const int iconRoom = icon.empty() ? 0 : ICON_ROOM;
    const auto caption = addText(text, TextStyle::white(28).centered().wrapped(CAPTION_WIDTH));
    widen(*caption, back->height() - 2 * PADDING, LogicalStage::WIDTH - iconRoom - 2 * PADDING);
    // The box hugs its lines, so that a short caption stands in the middle of the toast and not of an empty box.
    caption->setWidth(std::ceil(caption->measureText().width));

    const double rowWidth = iconRoom + caption->width();
    back->setSize(std::max(back->width(), rowWidth + 2 * PADDING),
                  std::max(back->height(), caption->height() + 2 * PADDING));
    place(back).centerIn(Rect());
    place(caption).x(iconRoom - rowWidth / 2).centerVertically(back);
    if (!icon.empty()) {
        addPicture(icon, {(iconRoom - rowWidth) / 2, 0}, {.alphaEffect = false, .box = Size(ICON_SIZE, ICON_SIZE)});
    }
    setScale(std::min(1.0, LogicalStage::height() / back->height()));
}

void PopUpPanel::initialize() {
    setTouchable(false);
    listen(ManagerStream::POPUP_MESSAGE, &PopUpPanel::onMessage);
    // A dialog may open, or lay itself out again, while a toast is on screen: the toast steps aside at once.
    listen(this, Events::ENTER_FRAME, [this] {
        if (!_queue.empty() && _queue.front()->parent() == this) keepClear(*_queue.front());
    });
}

void PopUpPanel::onMessage(const PopupMessage& message) {
    if (_queue.empty()) _startTimer.restart();
    _queue.push_back(make<PopUpTile>(message));
    // Once more wait than the queue holds, only the next and the newest are ever shown (see `dismissHead`): those in
    // between go at once, and are not kept until then, however many a server sends.
    if (_queue.size() > MAX_QUEUE + 1) {
        _queue.erase(_queue.begin() + 2, _queue.end() - 1);
        _overflowed = true;
    }
}

void PopUpPanel::showHead(double delay) {
    const auto toast = _queue.front();
    toast->show();
    toast->setAlpha(0);
    addChildAt(toast, 0);
    keepClear(*toast);
    tween(toast, FADE_TIME, {.alpha = 1, .ease = Ease::LINEAR, .delay = delay});
    _showTimer.restart(toast->time() + Milliseconds(toInt(delay * 1000)));
}

Rect PopUpPanel::extent(const PopUpTile& toast) {
    const Rect own = toast.bounds();
    if (!own.empty()) return own;
    return Rect({toast.x() - UNBUILT_SIZE.width / 2, toast.y() - UNBUILT_SIZE.height / 2}, UNBUILT_SIZE);
}

void PopUpPanel::keepClear(PopUpTile& toast) {
    toast.setY(0);
    auto* layers = UILayerManager::instance();
    if (!layers || !stage()) return;
    std::vector<Rect> areas;
    // The HUD stays where it is; only an open dialog's headers and buttons are left in sight.
    for (int index = UILayerManager::CENTER_LAYER; index < layers->numChildren(); ++index) {
        const auto* layer = dynamic_cast<const Sprite*>(layers->childAt(index));
        if (!layer) continue;
        for (const auto& panel : layer->children()) {
            if (panel.get() != this) collectKeepClear(*panel, areas);
        }
    }
    if (areas.empty()) return;
    const Rect own = extent(toast);
    // Above the HUD's bottom bar, in screen pixels like the areas.
    const Matrix toScreen = transformTo(nullptr);
    const Rect shown = toScreen.apply(own);
    const double top = -LogicalStage::height() / 2.0;
    const Rect room =
        toScreen.apply(Rect(-LogicalStage::WIDTH / 2.0, top, LogicalStage::WIDTH, LogicalStage::contentHeight()));
    auto offset = clearOffset(shown, room, areas);
    if (!offset) {
        // Where an open dialog leaves no such place, the toast may lie over the bottom bar and its buttons, out of the
        // dialog's frame.
        const Rect whole =
            toScreen.apply(Rect(-LogicalStage::WIDTH / 2.0, top, LogicalStage::WIDTH, LogicalStage::height()));
        std::erase_if(areas, [&](const Rect& area) { return area.y >= room.bottom(); });
        offset = clearOffset(shown, whole, areas);
    }
    toast.setY(offset.value_or(0) * own.height / shown.height);
}

void PopUpPanel::dismissHead() {
    auto* leaving = _queue.front().get();
    _queue.pop_front();
    const bool overflowed = std::exchange(_overflowed, false);
    const bool followed = !_queue.empty();
    if (!followed) {
        tween(leaving, FADE_TIME, {.alpha = 0, .ease = Ease::LINEAR, .onComplete = [leaving] { leaving->dispose(); }});
        return;
    }

    // The next one fades in once the one leaving has slid up, far enough to clear it: two gifts' lists are taller than
    // the usual step, and would be read through each other while both are on screen.
    showHead(FADE_TIME);
    if (_queue.size() > MAX_QUEUE || overflowed) _queue.erase(_queue.begin() + 1, _queue.end() - 1);
    const double below = extent(*leaving).bottom() - leaving->y();
    const double clear = extent(*_queue.front()).y - LEAVING_GAP - below;
    tween(leaving, FADE_TIME, {.y = std::min<double>(LEAVING_Y, clear), .ease = Ease::LINEAR});
    tween(leaving, FADE_TIME,
          {.alpha = 0, .ease = Ease::LINEAR, .delay = FADE_TIME, .onComplete = [leaving] { leaving->dispose(); }});
}

} // namespace qm
