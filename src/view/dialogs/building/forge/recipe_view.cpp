/*
 * Draws the page of one recipe and sends the player's crafting commands. update() sets the recipe
 * and rebuilds the page; task, material, building and time events afterwards refresh parts of it.
 * Three values decide what is visible: _target, the recipe; _unlocked, whether its requirements
 * are met; and _task, the running craft, which may belong to another recipe. The commands are
 * dispatched and not carried out here, and a changed task comes back through updateTask().
 */
#include "view/dialogs/building/forge/recipe_view.hpp"

#include "game/content/file_list.hpp"
#include "game/core/events/armor.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/logger.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/panels/system.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/display/text/markup.hpp"
#include "view/components/requirement_manager.hpp"
#include "view/dialogs/building/forge/forge_rules.hpp"
#include "view/widgets/flow.hpp"

namespace qm {

namespace {

using namespace Language;

constexpr double MARGIN = 24;
constexpr double IMAGE_SIDE = 264;
constexpr double STRIP_GAP = 8;
constexpr double REQUIREMENT_PITCH = 70;
constexpr double MATERIAL_GAP = 10;
// Bounds the rows drawn for one material; the amount asked for is not reduced by it.
constexpr int MOST_MATERIAL_ROWS = 12;

const ProgressBlockLayout PROGRESS_LAYOUT{
    .caption = {300, 70}, .captionWidth = 420, .line = {0, 290}, .cancelX = 410, .buttonX = 520};

std::string classSuffix(int classId) {
    return " (" + craftDialog::captionChangeTypeOne(classId) + ")";
}

/// "Forge 7 (lvl)" breaks before its bracket.
std::string brokenAtBracket(const std::string& text) {
    // In the example the bracket stands at index 8: seven characters stay, the blank before the
    // bracket goes, and "(lvl)" starts the second line. A bracket at index 0 is left alone, since
    // bracket - 1 would wrap around.
    const auto bracket = text.find('(');
    if (bracket == std::string::npos || bracket == 0) return text;
    return text.substr(0, bracket - 1) + "\n" + text.substr(bracket);
}

} // namespace

void MaterialBlock::onCreate() {
    BaseBlock::onCreate();
    addChildAt(make<Image>(guiTexture("resource_helper_border")), 0)->setSize({contentWidth(), TILE_HEIGHT});
    _class = addLabel({}, TextStyle::narrow(28));
}

TextStyle MaterialBlock::getLabelTextFormat() const {
    return TextStyle::white(28);
}

// Gives the row the look of one requirement: the class colours the name, the suffix and the ring.
// The method bears repeated calls: the ring is made once and recoloured, while the mark and the
// icon are replaced.
Ref<RequirementIconSlot> MaterialBlock::addSlot(const RequirementSlot& slot) {
    const Color color = ArmorData::getArmorTextColor(slot.classId);
    _label->setColor(color);
    _class->setColor(color);
    discard(_mark);
    _mark = addImage(slot.allowed ? "ok" : "cross");
    place(_mark).centerIn(Rect(515, 30, 0, 0));

    auto view = addAt(make<RequirementIconSlot>(slot), {2, 0});
    if (!_ring) {
        const auto back = addImage("round_dark_back_02");
        place(back).centerIn(Rect(160, 30, 0, 0));
        _ring = addImage("material_common");
        place(_ring).centerIn(back);
    }
    _ring->setColor(color);
    discard(_icon);
    _icon = addChild(view->getMaterialIcon());
    _icon->setPosition({160, 30});
    return view;
}

void MaterialBlock::setText(std::string name, std::string classSuffix) {
    setLabelText(std::move(name));
    _class->setText(std::move(classSuffix));
    // Both texts have to be in place first, as the suffix starts where the name ends.
    layOut();
}

void MaterialBlock::layOut() {
    place(_label).x(200).centerVertically(Rect(0, 0, 0, TILE_HEIGHT), -2);
    place(_class).x(_label->x() + _label->width()).centerVertically(*_label);
}

void RecipeView::visualize() {
    scrollOnly(Axis::VERTICAL);
    setSize(_width, _height);

    _image = addAt(make<View>(), {MARGIN, 0});
    const auto back = _image->addImage("inventory_icon_back");
    _image->addPicture(FileList::craftItemBack(), back->bounds().center(), {.alphaEffect = false});
    place(_image->addImage("outline_243_243")).centerIn(back);
    _picture = _image->addPicture({}, back->bounds().center());

    const double column = _width - MARGIN;
    _craft = add<View>();
    _craftBar = _craft->add<UpgradeBar>(StylizedActionBar::RIGHT, false);
    _craftBar->setButtonLabelText(craftDialog::btnCreate());
    place(_craftBar).alignRight(Rect(0, 0, column, 0)).y(40);
    listen(_craftBar, StylizedActionBarEvent::BUTTON_CLICK, [this] { startCraft(false); });
    _buyBar = _craft->add<PurchaseBar>(StylizedActionBar::RIGHT);
    _buyBar->setTitleText(common::saveResoursesTimeCaption());
    _buyBar->setButtonLabelText(common::btnBuyNowCaption());
    place(_buyBar).alignRight(Rect(0, 0, column, 0)).below(_craftBar, 20);
    listen(_buyBar, StylizedActionBarEvent::BUTTON_CLICK, [this] { startCraft(true); });
    _costStrip = _craft->addAt(make<CostStrip>(_width - 2 * MARGIN, this), {MARGIN, IMAGE_SIDE + STRIP_GAP});
    // Reads _obtains when the event comes, so one handler serves whichever recipe is shown.
    listen(this, InfoTabEvent::PRICE, [this] { PanelManager::open(Panels::FAST_ITEMS_DIALOG, {.obtains = _obtains}); });
    listen(this, InfoTabEvent::ITEM,
           [](int itemId) { PanelManager::open(Panels::SHOP_ITEM_DIALOG, {.showedId = itemId}); });

    _information = add<View>();
    _titleRow = _information->add<View>();
    _title = _titleRow->addLabel({}, TextStyle::white(40, INK));
    _classSuffix = _titleRow->addLabel({}, TextStyle::narrow(30, INK));
    _description = _information->addLabel({}, TextStyle::narrow(28, INK).wrapped(_width - 50));
    _bonusesTitle = _information->addLabel({}, TextStyle::white(30, INK).centered().boxed(_width));
    _bonusHolder = _information->add<View>();

    _materials = add<View>();
    _materials->addImage("resource_helper_separator", {MARGIN, 0})->setWidth(_width - 2 * MARGIN);
    _materialsTitle =
        _materials->addLabel(craftDialog::labelMaterial(), TextStyle::white(30, INK).centered().boxed(_width));
    _materialsTitle->setY(10);

    _lock = add<View>();
    _progress = add<ProgressBlock>(craftDialog::labelCraftProccessing(), PROGRESS_LAYOUT);
    _progress->setPosition({MARGIN, 0});
    listen(_progress, ProgressBlock::SELECT, &RecipeView::onProgressSelect);
    _end = add<Spacer>(20);

    using namespace ManagerStream;
    listen(ARMOR_MATERIALS_ADD, &RecipeView::onMaterials);
    listen(ARMOR_MATERIALS_UPDATE, &RecipeView::onMaterials);
    listen(UPDATE_TIME, &RecipeView::onTick);
    // From here on the other methods may touch the parts. The call below shows a recipe that was
    // chosen before the build, and does nothing without one.
    _built = true;
    update(_target);
}

// Shows another recipe, or only remembers it until the page is built. The order counts: the lock
// state comes before the blocks that depend on it, the lock layout before the progress state that
// may override it, and layOut() after all that changes a height or a visibility.
void RecipeView::update(std::shared_ptr<const ArmorData> recipe) {
    _target = std::move(recipe);
    if (!_target || !_built) return;
    _obtains = _target->obtains();
    _unlocked = HelperUserInfo::checkRequirement(*_obtains, false);
    fillInformation();
    rebuildBonuses();
    rebuildMaterials();
    rebuildBlocks();
    applyLockLayout();
    applyProgressState();
    applyButtons();
    layOut();
    setVerticalScrollPosition(0);
}

// Fills the texts, the picture and the labels of the two bars. A label is placed only after its
// neighbour has its text, because it follows that neighbour's size.
void RecipeView::fillInformation() {
    const ArmorData& recipe = *_target;
    _title->setText(GameUtils::toUp(recipe.caption()));
    _classSuffix->setText(classSuffix(recipe.classId()));
    place(_classSuffix).rightOf(_title).alignBottom(*_title, 3);
    place(_titleRow).centerHorizontally(Rect(0, 0, _width, 0));
    _description->setText(recipe.description());
    place(_description).x(25).below(_titleRow, 8);
    _bonusesTitle->setText(StringUtils::format(craftDialog::labelNeedLevel(), recipe.minGeneralLevel()));
    place(_bonusesTitle).x(0).below(_description, 20);

    if (_picture->url() != recipe.previewSource()) _picture->setUrl(recipe.previewSource());
    _craftBar->setLabelText(GameUtils::getTimeToStringUniversal(ForgeRules::craftTimeInCity(*_obtains)));
    _buyBar->setLabelText(MathEX::numberToString(_obtains->premiumPrice(), false));
}

void RecipeView::rebuildBonuses() {
    for (auto& row : std::exchange(_bonusRows, {})) discard(row);
    _bonusRows = addBonusRows(*_bonusHolder, _target->classData.boosts, 0, MARGIN, _width / 2);
    place(_bonusHolder).x(0).below(_bonusesTitle, 10);
}

// Writes one row for each piece asked for, up to the bound: 3 of a material give three rows, 20
// give twelve and a log entry. All rows are made anew, since a changed holding may alter the mark
// and the tap handler alike.
void RecipeView::rebuildMaterials() {
    for (auto& row : std::exchange(_materialRows, {})) discard(row);
    const auto slots =
        slotsOfKind(RequirementManager::getIconsRequirements(*_obtains, ArmorRules()), RequirementSlot::MATERIAL);
    double y = _materialsTitle->bottom() + MATERIAL_GAP;
    for (const RequirementSlot& slot : slots) {
        if (slot.amount > MOST_MATERIAL_ROWS) {
            Logger::addMsg(fmt::format("recipe {} asks {} of material {}: only {} rows are shown", _target->id,
                                       slot.amount, slot.subType, MOST_MATERIAL_ROWS));
        }
        // The rows compare the whole amount with what is held, one row for each piece; a price beyond any that the
        // game asks for gets no more rows than fit a page.
        for (int piece = 0; piece < std::min(slot.amount, MOST_MATERIAL_ROWS); ++piece) {
            const auto row = _materials->addAt(make<MaterialBlock>(_width - 50, MaterialBlock::TILE_HEIGHT), {25, y});
            row->setSlot(slot);
            row->setText(slot.nameItem(), classSuffix(slot.classId));
            if (!slot.allowed) {
                // A copy, because `slot` belongs to a local list that is gone when the tap comes.
                const int classId = slot.classId;
                onTap(
                    row,
                    [classId] {
                        PanelManager::openNewGui(Panels::SHOP_ITEM_DIALOG,
                                                 {.showedId = HelperUserInfo::getMaterialItemId(classId),
                                                  .fromInterface = true,
                                                  .showItem = true},
                                                 {.isFromQueue = true});
                    },
                    Tap::STILL);
            }
            _materialRows.push_back(row);
            y += MaterialBlock::TILE_HEIGHT + MATERIAL_GAP;
        }
    }
}

// Refreshes the price strip of an unlocked recipe or the required buildings of a locked one, so
// _unlocked has to be current. It also runs on time events, and therefore reuses the building
// blocks where it can.
void RecipeView::rebuildBlocks() {
    const auto slots = RequirementManager::getIconsRequirements(*_obtains, FarmRules());
    if (_unlocked) {
        RequirementSlots prices = slotsOfKind(slots, RequirementSlot::RESOURCE);
        // Of several item prices the last one alone is shown.
        if (const auto items = slotsOfKind(slots, RequirementSlot::ITEM); !items.empty())
            prices.push_back(items.back());
        return _costStrip->setSlots(prices);
    }
    const auto buildings = slotsOfKind(slots, RequirementSlot::BUILDING);
    // New blocks are made only when their number changes; otherwise the old ones and their
    // handlers stay and get new slots below.
    if (buildings.size() != _requirementBlocks.size()) {
        for (auto& block : std::exchange(_requirementBlocks, {})) discard(block);
        for (std::size_t index = 0; index < buildings.size(); ++index) {
            const double width = RequirementColumn::BLOCK_WIDTH;
            const auto block = _lock->addAt(make<RequirementBlock>(width, RequirementColumn::BLOCK_HEIGHT),
                                            {_width - MARGIN - width, REQUIREMENT_PITCH * double(index)});
            // Keeps the index and not the slot, since the block may hold a newer slot by the time
            // it is tapped.
            listen(block, RequirementBlockEvent::ACTIVATE, [this, index] {
                const RequirementSlot& slot = *_requirementBlocks[index]->slot();
                const auto& record = DictionaryInfo::buildings()[slot.subType];
                HelperUserInfo::openShopReqirement(
                    CityIdRequirement(slot.condType(), slot.amount, record ? record->type : 0, CityProxy::cityId()),
                    Panels::BUILDING_DIALOG.name);
                AnaliticsManager::uiWindow("recipe_tab", "need_building");
            });
            _requirementBlocks.push_back(block);
        }
    }
    for (std::size_t index = 0; index < buildings.size(); ++index) {
        _requirementBlocks[index]->setSlot(buildings[index]);
        _requirementBlocks[index]->setLabelText(brokenAtBracket(buildings[index].nameItem()));
    }
    // Centres the column on the picture's height: a column 130 high starts at 67.
    place(_lock).y((IMAGE_SIDE - _lock->height()) / 2);
}

void RecipeView::applyLockLayout() {
    _craft->setVisible(_unlocked);
    _materials->setVisible(_unlocked);
    _lock->setVisible(!_unlocked);
    // Hidden for now; applyProgressState() shows it again if this very recipe is being crafted.
    if (!_unlocked) _progress->setVisible(false);
}

// Lets the progress block take the place of the craft buttons when the running craft makes this
// recipe. An unlocked recipe otherwise gets its buttons back, and a locked one is left as it is.
void RecipeView::applyProgressState() {
    if (_task && _target && _task->queueAs<model::QueueArmors>() &&
        _task->queueAs<model::QueueArmors>()->armorId == _target->id) {
        _craft->setVisible(false);
        _progress->setVisible(true);
        _progress->showTask(*_task, true);
    } else if (_target && _unlocked) {
        _craft->setVisible(true);
        _progress->setVisible(false);
    }
}

void RecipeView::applyButtons() {
    if (_task) _progress->buttonsState(_task->timeLeftSecond() <= ProgressBlock::FREE_SECONDS);
}

// Stacks the page from the parts that are visible, so it has to run after a change of visibility
// or height.
void RecipeView::layOut() {
    const double imageBottom = _image->bounds().bottom();
    const double craftBottom = _craft->visible()      ? _craft->bounds().bottom()
                               : _progress->visible() ? _progress->bounds().bottom()
                                                      : imageBottom;
    // An unlocked recipe whose upper part ends at 330 has its text at 390. A locked one in
    // progress leaves 40 instead of 60, and a locked idle one starts 40 under the picture.
    _information->setY(_unlocked || _progress->visible() ? craftBottom + (_unlocked ? 60 : 40) : imageBottom + 40);
    // Under the last boost, or under their title where the class has none.
    const double bonusBottom = _bonusRows.empty() ? _bonusesTitle->bottom() : _bonusHolder->bounds().bottom();
    // The bonuses lie inside _information, so its own y has to be added to theirs.
    _materials->setY(_information->y() + bonusBottom + 10);
    _end->setY(_materials->visible() ? _materials->bounds().bottom() : _information->bounds().bottom());
}

// RecipeTab calls this when a building changes. It renews visibility and positions; the price
// strip and the building blocks follow at the next time event.
void RecipeView::updateLockedState() {
    if (!_target || !_built) return;
    _unlocked = HelperUserInfo::checkRequirement(*_obtains, false);
    applyLockLayout();
    applyProgressState();
    layOut();
}

// Null means that no craft runs. Before the build the task is only stored, and update() applies it
// later.
void RecipeView::updateTask(std::shared_ptr<model::Task> task) {
    _task = std::move(task);
    if (!_built) return;
    applyProgressState();
    applyButtons();
    if (_target) layOut();
}

// Keeps prices, marks and the remaining time current between the events that rebuild more of the
// page. The positions are not computed again here.
void RecipeView::onTick() {
    if (!_target) return;
    rebuildBlocks();
    if (_task && _progress->visible()) _progress->showTask(*_task, false);
    applyButtons();
}

// A changed holding can alter the price marks and the material rows, and new rows have to be
// measured again for the end of the page.
void RecipeView::onMaterials() {
    if (!_target) return;
    rebuildBlocks();
    rebuildMaterials();
    layOut();
}

// `real` stands for the purchase, which passes by the check for a running craft; without it a
// second craft is refused with an alert.
void RecipeView::startCraft(bool real) {
    if (!_target) return;
    if (!real && UserProxy::getArmorTask()) {
        // Yes leads to the running craft: RecipeTab answers the event by opening that recipe.
        PanelManager::open(Panels::ALERT_DIALOG,
                           {.caption = alertDialogCaptions::notification(),
                            .description = alertDialogDescription::craftJustCompliting(),
                            .yes = {common::btnYes(), [] { dispatch(ManagerStream::CRAFT_ACTIVE_CHANGE); }},
                            .no = {common::btnNo()}});
        return;
    }
    dispatch(UserActionStream::ARMOR_CRAFT_START,
             {.obtains = _obtains, .armorType = _target->id, .classType = _target->classId(), .isReal = real});
    SoundData::playSound("main_click");
}

void RecipeView::onProgressSelect(const std::string& type) {
    // The craft may have ended before the button was tapped.
    if (!_task) return;
    if (type == "speed_up") {
        PanelManager::open(Panels::SPEED_UP_DIALOG, _task);
    } else if (type == "free") {
        dispatch(UserActionStream::ARMOR_CRAFT_COMPLETE, _task);
    } else if (type == "cancel") {
        dispatch(UserActionStream::ARMOR_CRAFT_CANCEL, {.task = _task});
    }
    SoundData::playSound("main_click");
}

} // namespace qm
