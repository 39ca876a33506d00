/*
 * Builds the card of one research and keeps its blocks in step with the player's level and the
 * research queue. createView must run first, since the other methods use the blocks it makes.
 * After that the tab calls updateBaseInfo for the texts and, below the top, updateGraphics to
 * choose the block of action, then fills in the price or the missing requirement. Both end in
 * placeVertically, because the places of the text blocks depend on which block of action shows.
 * Taps travel the other way: onSelect turns a block's word into a page event.
 */
#include "view/dialogs/building/research/research_item_view.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/explorings.hpp"
#include "game/language/info_tab_mobile.hpp"
#include "game/language/phrases.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/holdings.hpp"
#include "game/model/queue.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/research_data.hpp"
#include "view/components/tutorial_pointer.hpp"
#include "view/dialogs/building/research/research_figures.hpp"
#include "view/dialogs/building/research/research_guidance.hpp"

namespace qm {

namespace {

using namespace Language;

constexpr double POWER_X = 25;
constexpr double POWER_X_AT_TOP = 250;
/// The research button, as the tutorial's pointer reaches it.
constexpr Point TUTORIAL_POINT{540, 15};
constexpr double TUTORIAL_ROTATION = 35;

const ProgressBlockLayout PROGRESS_LAYOUT{
    .caption = {350, 0}, .captionWidth = 350, .line = {0, 190}, .cancelX = 410, .buttonX = 520};

} // namespace

// Read anew on every call, so the card follows the player's model; a research not yet held counts
// as level 0.
int ResearchItemView::level() const {
    const auto research = UserProxy::getResearchForType(_record->id);
    return research ? research->level : 0;
}

void ResearchItemView::createView() {
    _holder = add<Sprite>();
    const int current = level();

    _resourceBlock = _holder->add<ResourceBlock>(Point(24, 0));
    if (const auto& next = ResearchTexts::nextLevel(*_record, current)) {
        _resourceBlock->researchLabel().setText(GameUtils::getTimeToStringUniversal(next->obtains->time()));
    }
    _researchBlock = _holder->add<ResearchBlock>(Point(24, 700), _record->id);
    _progressBlock = _holder->add<ProgressBlock>(infoTabMobile::labelForResearch(), PROGRESS_LAYOUT);
    _progressBlock->setPosition({25, 100});
    _powerBlock = _holder->add<PowerBlock>(Point(POWER_X, 670));
    _xpBlock = _holder->add<XPBlock>(Point(0, 670));
    // Set from the right edge, so it depends on the block's width and has to be repeated whenever
    // the text changes.
    _xpBlock->setX(_contentWidth - _xpBlock->getWidth() - 24);
    _obtainsBlock = _holder->add<ObtainsBlock>(Point(300, 100));

    _iconBlock = _holder->add<IconBlock>(Point(24, 0));
    _iconBlock->label().setText(std::to_string(current));
    _iconBlock->leveleVisibility(current > 0);
    _iconBlock->addIcon(_record->previewSource());

    _informationBlock = _holder->add<InformationBlock>(Point(24, 380));
    _maxLevelBlock = _holder->add<MaxLevelBlock>(Point(380, 90));
    updateLabel();

    // The blocks have different types, so the list names their common base to let one loop serve
    // them.
    for (DisplayObject* block :
         std::initializer_list<DisplayObject*>{_resourceBlock.get(), _progressBlock.get(), _obtainsBlock.get()}) {
        listen(block, ResearchEvent::SELECT, &ResearchItemView::onSelect);
    }
    listen(_progressBlock, ProgressBlock::SELECT, &ResearchItemView::onSelect);
    placeVertically();
    updateTutorial(true);
}

void ResearchItemView::onSelect(const std::string& type) {
    if (type == "research") return raise(ResearchEvent::RESEARCH_CLICK);
    if (type == "buy") return raise(ResearchEvent::BUY_CLICK);
    if (type == "item") return raise(ResearchEvent::NEED_RESOURCES_CLICK);
    if (type == "free") return raise(ResearchEvent::FREE_SPEED_UP_CLICK);
    if (type == "speed_up") return raise(ResearchEvent::SPEED_UP_CLICK);
    if (type == "cancel") return raise(ResearchEvent::CANCEL_CLICK);
    if (type == "obtain") return raise(ResearchEvent::OBTAIN_CLICK);
}

// Below the top this leaves the price and requirement blocks as they are, for updateGraphics to
// settle. At the top it hides them itself, since the tab then returns without calling
// updateGraphics.
void ResearchItemView::updateBaseInfo(const std::shared_ptr<model::QueueResearch>& head, bool hasTask, int runningId,
                                      int nextExperience) {
    const int current = level();
    const auto figures = ResearchFigures::of(*_record, current, nextExperience);
    _informationBlock->description().setText(figures.description);

    if (current < _record->maxLevelUpgrade) {
        _xpBlock->setVisible(true);
        _xpBlock->setText(figures.experience);
        _xpBlock->setX(_contentWidth - _xpBlock->getWidth() - 24);
        _powerBlock->setX(POWER_X);
    } else {
        _xpBlock->setVisible(false);
        _obtainsBlock->setVisible(false);
        _resourceBlock->setVisible(false);
        _powerBlock->setX(POWER_X_AT_TOP);
    }

    _powerBlock->setVisible(figures.mightBase != 0);
    _powerBlock->addText(figures.mightMain, figures.mightExtra);

    const bool runs = hasTask && runningId == _record->id;
    _progressBlock->setVisible(runs);
    if (runs) updateProgress(head, true);

    // Has to follow the visibility changes above: the sign shows only when none of the three other
    // blocks does.
    _maxLevelBlock->setVisible(!_obtainsBlock->visible() && !_resourceBlock->visible() && !_progressBlock->visible());
    _researchBlock->update(figures.bonus);
    placeVertically();
}

// Exactly one of the four blocks comes out visible. Running work wins over everything, then the
// top, and only then does showPrice choose between the price and the missing requirement. For a
// research at level 3 of 10 that is not running, a true showPrice leaves just the resource block.
void ResearchItemView::updateGraphics(bool hasTask, bool showPrice, int runningId) {
    updateLabel();
    const bool runs = hasTask && runningId == _record->id;
    const bool atTop = level() >= _record->maxLevelUpgrade;
    _progressBlock->setVisible(runs);
    _maxLevelBlock->setVisible(!runs && atTop);
    _resourceBlock->setVisible(!runs && !atTop && showPrice);
    _obtainsBlock->setVisible(!runs && !atTop && !showPrice);
    placeVertically();
}

// Does nothing without a queue entry or a task for its key, so the block keeps what it last
// showed.
void ResearchItemView::updateProgress(const std::shared_ptr<model::QueueResearch>& head, bool quickly) {
    if (!head) return;
    const auto task = UserProxy::getResearchTask(head->key);
    if (!task) return;
    _progressBlock->showTask(*task, quickly);
}

// Only the first slot is named, so the caller has to put the unmet requirement in front. A slot
// that is neither a building nor a research leaves the label empty.
void ResearchItemView::updateObtainsInfo(const RequirementSlots& icons) {
    if (icons.empty()) return;
    const RequirementSlot& first = icons.front();
    std::string text;
    if (first.type == RequirementSlot::BUILDING) {
        const auto& building = DictionaryInfo::buildings()[first.subType];
        text = thingLevel(building ? building->name() : std::string(), first.amount);
    } else if (first.type == RequirementSlot::RESEARCH) {
        text = common::requiredCaption() + " " +
               thingLevel(DictionaryInfo::research().orEmpty(first.subType).name(), first.amount);
    }
    _obtainsBlock->label().setText(std::move(text));
    // Centred again because the new text may take another height.
    place(_obtainsBlock->label()).centerVertically(*_obtainsBlock->button());
}

void ResearchItemView::resetResourcesInfo(int premiumPrice) {
    const auto& next = ResearchTexts::nextLevel(*_record, level());
    _resourceBlock->researchLabel().setText(next ? GameUtils::getTimeToStringUniversal(next->obtains->time())
                                                 : std::string());
    _resourceBlock->buyLabel().setText(MathEX::numberToString(premiumPrice));
    _resourceBlock->showPremium(premiumPrice > 0);
}

void ResearchItemView::updateLabel() {
    const int current = level();
    _informationBlock->caption().setText(ResearchTexts::caption(*_record, current));
    _iconBlock->label().setText(std::to_string(current));
    _iconBlock->leveleVisibility(current > 0);
}

// Reads the visibility of two blocks, so it has to run after they change. Each text block stands
// 100 higher without buttons, for instance the information at 280 and not at 380.
void ResearchItemView::placeVertically() {
    const bool withButtons = _resourceBlock->visible() || _progressBlock->visible();
    const auto& places = withButtons ? PLACES_WITH_BUTTONS : PLACES_WITHOUT;
    _informationBlock->setY(places[0]);
    _powerBlock->setY(places[1]);
    _xpBlock->setY(places[2]);
    _researchBlock->setY(places[3]);
}

// The removal names no target, so opening a card that the quest does not want also takes away a
// pointer shown before it.
void ResearchItemView::updateTutorial(bool play) {
    if (play && ResearchGuidance::pointsAt(_record->id)) {
        TutorialPointer::showIn(_resourceBlock, TUTORIAL_POINT, TUTORIAL_ROTATION);
    } else {
        TutorialPointer::remove();
    }
}

void ResearchItemView::onDispose() {
    // The pointer was shown in one of this card's blocks, so it goes before the card does.
    updateTutorial(false);
    TexturizedSprite::onDispose();
}

} // namespace qm
