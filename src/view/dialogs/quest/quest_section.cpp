/*
 * Builds the page of one quest once and then rearranges it as the quest changes. `visualize`
 * creates every part, including texts that show only in some states, and `layOut` picks the
 * visible ones and stacks them from the caption bar down. `layOut` runs again on `QUEST_UPDATE`,
 * so it sets each position afresh and relies on nothing from its last run. It ends in
 * `updateTutorial`, which may lengthen the page for the pointer, and `onButton` either hands
 * control back through `DONE` or closes the panel.
 */
#include "view/dialogs/quest/quest_section.hpp"

#include "game/core/panels/quest.hpp"
#include "game/language/achievement_dialog.hpp"
#include "game/language/phrases.hpp"
#include "game/language/quest_dialog.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/text.hpp"
#include "platform/kit/reveal.hpp"
#include "view/components/award_row.hpp"
#include "view/components/tutorial_pointer.hpp"
#include "view/dialogs/quest/quest_kinds.hpp"
#include "view/hud/pop_up_panel.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

using model::QuestInfo;

namespace {

constexpr int TOP_BACKGROUND_HEIGHT = 218;
constexpr int MAIN_OFFSET_X = 24;
constexpr int CAPTION_LABEL_BACKGROUND_HEIGHT = 58;
constexpr int CAPTION_LABEL_OFFSET_X = 12;
// The count's column runs from 661 to 741, just inside the caption bar, which ends at 24 + 720 =
// 744.
constexpr int STEP_LABEL_OFFSET_X = 661;
constexpr int STEP_LABEL_WIDTH = 80;
constexpr int REWARD_BAR_HEIGHT = 48;
/// Into the room that the tiles leave empty, which lets a short page fit a 3:4 screen.
constexpr int BUTTON_RISE = 34;
constexpr std::string_view BAR = "quest_info_caption_background_ccc";
/// The page's end below the button.
constexpr int END_ROOM = 8;
/// The tutorial pointer's corner from the button's, its circle on the button and its arrow below.
constexpr Point ARROW_CORNER{34, -38};

// Any status other than complete or inactive gets the "continue" label.
const std::string& buttonLabel(int status) {
    if (status == QuestInfo::STATUS_COMPLETE) return Language::questDialog::getAwardBtn();
    if (status == QuestInfo::STATUS_INACTIVE) return Language::questDialog::beginBtn();
    return Language::questDialog::continueBtn();
}

TextStyle barStyle() {
    return TextStyle::of("titles_light_yellow_narrow", 34);
}

} // namespace

void QuestSection::onCreate() {
    Section::onCreate();
    scrollOnly(Axis::VERTICAL);
    AnaliticsManager::questWindowOpen("default", _quest->key);
}

void QuestSection::visualize() {
    const QuestData& record = recordOf(*_quest);
    addIllustration();

    _captionBar = addSliced(BAR, {MAIN_OFFSET_X, TOP_BACKGROUND_HEIGHT, WIDTH, CAPTION_LABEL_BACKGROUND_HEIGHT});
    // Line breaks in the name become spaces, so that `layOutCaption` measures the name as a single
    // line and decides on the wrapping itself.
    _caption = addLabel(text::replaceAll(text::replaceAll(record.name(), "\r", " "), "\n", " "), barStyle());
    _count = addLabel({}, barStyle());
    // Set before `layOut`, since `layOutCaption` reads this visibility to know how much room the
    // caption has.
    _count->setVisible(isProgressQuest(record));

    const auto body = TextStyle::narrow(32, INK).wrapped(WIDTH);
    _completion =
        addLabel(Language::exclaimed(GameUtils::capitalizeFirst(Language::questDialog::taskCompleteCaption())),
                 TextStyle::of("titles_dark_green", 38).centered().wrapped(WIDTH), {MAIN_OFFSET_X, 0});
    _welcome = addLabel(record.help ? record.descriptionWelcome() : "", body, {MAIN_OFFSET_X, 0});
    _separator = addImage("quest_block_separator", {MAIN_OFFSET_X, 0});
    _description = addLabel(record.description(), body, {MAIN_OFFSET_X, 0});
    addRewards();

    // The parts have no final heights or places until this has run, so it must come before the
    // button is revealed.
    layOut();
    // Where the texts leave too little room above the chat strip, the page opens on its button.
    reveal(*_button);
    dispatch(ManagerStream::QUEST_OPEN_DIALOG, {_quest->id});
    listen(ManagerStream::QUEST_UPDATE, &QuestSection::layOut);
}

void QuestSection::addIllustration() {
    const QuestData& record = recordOf(*_quest);
    const auto back = addImage("quest_info_top_background", {MAIN_OFFSET_X, 0});
    // The picture and its frame stand over this panel, and a toast leaves them in sight.
    back->setName(std::string(KEEP_IN_SIGHT));
    addPicture(HelperUserInfo::getQuestIllustration(record.type, record.subType1, record.mode), back->bounds().center(),
               {.alphaEffect = false, .box = Size(695, 192)});
    place(addImage("news_image_outline")).centerIn(back);
}

void QuestSection::addRewards() {
    // The bar, the awards, the button and the end room are children of one view, so `layOut` moves
    // them together with a single `setY`.
    _rewards = add<View>();
    const auto bar = _rewards->addSliced(BAR, {MAIN_OFFSET_X, 0, WIDTH, REWARD_BAR_HEIGHT});
    place(_rewards->addLabel(GameUtils::capitalizeFirst(Language::achievementDialog::nagradaCaption()), barStyle()))
        .centerIn(bar);

    const auto row = _rewards->add<AwardRow>(recordOf(*_quest).present, contentWidth(), INK);
    place(row).below(bar, 20);
    _button = onTrigger(_rewards->add<GreenRegularButton>(buttonLabel(_quest->status)), &QuestSection::onButton);
    place(_button).below(row, -BUTTON_RISE).centerHorizontally(bar);
    // Fully transparent and 1 wide: it is there only to extend the page below the button.
    _end = _rewards->addQuad({0, _button->bottom(), 1, END_ROOM}, BLACK, 0);
}

void QuestSection::layOut() {
    const bool complete = _quest->status == QuestInfo::STATUS_COMPLETE;
    // The welcome text and its separator need a record with `help`, and give way once the quest is
    // complete.
    const bool welcomes = recordOf(*_quest).help && !complete;
    _completion->setVisible(complete);
    _description->setVisible(!complete);
    _welcome->setVisible(welcomes);
    _separator->setVisible(welcomes);

    // Each step reads the bottom of a part placed before it, so the order matters. With a one-line
    // caption `top` is 218 + 58 = 276, which puts the completion line at 286 and the welcome text
    // at 296.
    const double top = layOutCaption();
    _completion->setY(top + 10);
    _welcome->setY(top + 20);
    _separator->setY(_welcome->bottom() + 10);
    _description->setY(welcomes ? _welcome->bottom() + 30 : top + 20);
    // The rewards follow whichever text is visible: the completion line or the description. The
    // hidden one still has a position, which must not be used here.
    _rewards->setY(complete ? _completion->bottom() + 20 : _description->bottom() + 25);
    invalidate();

    updateTutorial();
    // Until the tutorial is complete the page stays at its end, where the button is, after each
    // layout.
    if (!GameProxy::tutorialComplete()) scrollToEnd();
}

double QuestSection::layOutCaption() {
    const int left = MAIN_OFFSET_X + CAPTION_LABEL_OFFSET_X;
    // With a count the caption may take 661 - 2 - 36 = 623; without one it gets the bar less both
    // insets, 720 - 24 = 696.
    const int room = _count->visible() ? STEP_LABEL_OFFSET_X - 2 - left : WIDTH - 2 * CAPTION_LABEL_OFFSET_X;
    // Back to the unwrapped style before measuring. A caption wrapped by an earlier run would
    // otherwise report its wrapped width, and the test below would give the wrong answer.
    _caption->setStyle(barStyle());
    const bool wraps = _caption->width() > room;
    if (wraps) _caption->setStyle(barStyle().wrapped(room).limitedTo(2));
    // A wrapped caption is limited to two lines, so doubling the bar is enough: 116 in place of
    // 58, and everything below moves down by 58.
    _captionBar->setHeight(CAPTION_LABEL_BACKGROUND_HEIGHT * (wraps ? 2 : 1));
    place(_caption).x(left).centerVertically(_captionBar);

    _count->setText(countText(*_quest));
    const Rect column(STEP_LABEL_OFFSET_X, _captionBar->y(), STEP_LABEL_WIDTH, _captionBar->height());
    place(_count).shrinkToFit(STEP_LABEL_WIDTH).centerIn(column);
    return _captionBar->bottom();
}

// Does its work only for a complete quest; in other states the pointer and the end room are left
// as they are.
void QuestSection::updateTutorial() {
    if (_quest->status != QuestInfo::STATUS_COMPLETE) return;
    TutorialPointer::showIn(_button, ARROW_CORNER, 90);
    // The button ends the page, so while the arrow lies below it the page ends below the arrow.
    const bool pointed = std::ranges::any_of(
        _button->children(), [](const auto& child) { return dynamic_cast<const TutorialPointer*>(child.get()); });
    // Measured from the button's top. Taking off the button's height leaves the part that sticks
    // out below it, and the room never gets smaller than `END_ROOM`.
    const double arrowEnd = ARROW_CORNER.y + TutorialPointer::RADIUS + TutorialPointer::ARROW_LENGTH;
    _end->setHeight(pointed ? std::max<double>(END_ROOM, arrowEnd - _button->height() + END_ROOM) : END_ROOM);
    PanelManager::bringPanelToFront(Panels::QUEST_DIALOG);
    // A second scroll, 50 ms later, takes the page to the end it has with the new height of
    // `_end`.
    _scrollToButton.start();
}

void QuestSection::onButton() {
    // Both notices go out with the quest before the page is left, whichever way the branch below
    // takes.
    dispatch(UserActionStream::GAME_QUEST_CLOSE_DIALOG, {_quest});
    dispatch(UserActionStream::GAME_QUEST_CLOSE_DIALOG_ESC, {_quest});

    // During the tutorial even a complete quest closes the whole panel; `DONE` is raised only
    // after the tutorial, for a status of complete or beyond.
    if (GameProxy::tutorialComplete() && _quest->status >= QuestInfo::STATUS_COMPLETE) {
        SoundData::playSound("main_click");
        raise(DONE);
    } else {
        SoundData::playSound("minimize");
        PanelManager::close(Panels::QUEST_DIALOG);
    }
}

void QuestSection::onDispose() {
    // The pointer was put up through a static call, so it is also taken down that way, before the
    // section itself is disposed.
    TutorialPointer::remove();
    Section::onDispose();
}

} // namespace qm
