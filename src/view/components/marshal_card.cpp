/*
 * Shows one marshal: picture, name, level, experience, armour slots and the summed boosts of what
 * is worn. The template builds the bare views, the component fills them from a marshal and its
 * record, and one tile per slot runs that slot's buttons and countdown. The panel wraps them in a
 * scroll and keeps the last marshal given, so an update that comes too early is shown once the
 * panel is built. Armour and removal-task events refresh the tiles first and then the boosts,
 * which are read from the tiles; clock events move the countdowns alone. The component is
 * finalised before its views are discarded.
 */
#include "view/components/marshal_card.hpp"

#include "game/content/file_list.hpp"
#include "game/core/events/armor.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/marshal.hpp"
#include "game/core/events/task.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/command_center_allies_info.hpp"
#include "game/language/common.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/language/generals.hpp"
#include "game/language/phrases.hpp"
#include "game/language/training_tab.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/queue.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/marshal_data.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm {

namespace {

constexpr Color EMPTY_SLOT = 0x2C0A09;
constexpr Color CLASS_COLOURS[]{0xEAEAEA, 0x6CB61D, 0x278DED, 0x9655EF, 0xF0CA19};
/// Marshals above this have no experience to show.
constexpr int LAST_WITH_EXPERIENCE = 15;

// Classes count from 1 and the table from 0, so class 5 takes the last colour, index 4. Class 0,
// which an empty slot passes, and numbers outside 1 to 5 give the empty colour.
Color slotColour(int classId) {
    return classId >= 1 && classId <= 5 ? CLASS_COLOURS[classId - 1] : EMPTY_SLOT;
}

const TextStyle& captionStyle() {
    static const TextStyle style = TextStyle::of("titles_gold", 37).centered().boxed(720);
    return style;
}

} // namespace

const MarshalBarStyle MarshalBarStyle::LONG{"marshal_progress_back", "marshal_progress_line",
                                            TextStyle::narrow(24).centered().withBold(TextStyle::white(24)), 420, 50};
const MarshalBarStyle MarshalBarStyle::SHORT{
    "marshal_progress_back_short", "marshal_progress_line_short",
    TextStyle::of("titles_gold_narrow", 32).centered().withBold(TextStyle::of("titles_gold", 32)), 238, 100};

// A range or value set before this point is kept in the fields but not drawn, so the closing
// refresh shows it.
void MarshalProgressBar::onCreate() {
    View::onCreate();
    _back = addImage(_style.back);
    _back->setWidth(_style.width);
    _fill = addImage(_style.fill);
    _label = addLabel("", _style.text.boxed(_style.width));
    refresh();
}

// The current value is clamped again to the new range: 80 becomes 50 under 0 to 50, and widening
// the range later does not bring 80 back.
void MarshalProgressBar::setRange(double minimum, double maximum) {
    _minimum = minimum;
    _maximum = maximum;
    setValue(_value);
}

// NaN and infinities fall back to the minimum. The bounds are sorted for the clamp because
// std::clamp is undefined when its low bound is above its high one.
void MarshalProgressBar::setValue(double value) {
    _value =
        std::isfinite(value) ? std::clamp(value, std::min(_minimum, _maximum), std::max(_minimum, _maximum)) : _minimum;
    refresh();
}

// The filled share, from 0 to 1: a value of 25 in 0 to 100 gives 0.25. An empty or reversed range
// gives 0 and avoids the division by zero.
double MarshalProgressBar::filled() const {
    const double span = _maximum - _minimum;
    return span > 0 ? (_value - _minimum) / span : 0;
}

// Needs the label that onCreate builds. The label is centred again after each change because its
// height comes from the text.
void MarshalProgressBar::setText(std::string text) {
    _label->setText(std::move(text));
    place(_label).x(0).centerVertically(_back);
}

void MarshalProgressBar::setTexts(int value, int maximum) {
    setText(fmt::format("<b>{}</b>/{}", MathEX::numberToString(value, false), MathEX::numberToString(maximum, false)));
}

void MarshalProgressBar::refresh() {
    if (!_fill) return;
    // The fill keeps a rim of the trough around it.
    const double inset = (_back->height() - _fill->height()) / 2;
    // The rim is taken off both ends. With a trough 420 wide and 50 high and a fill 40 high, the
    // inset is 5 and the track 410, so a half-full bar is 205 wide.
    const double track = _back->width() - 2 * inset;
    _fill->setPosition({inset, inset});
    _fill->setWidth(std::max(track * filled(), 0.0));
    // An empty bar hides its fill outright instead of relying on a picture of width 0.
    _fill->setVisible(filled() > 0);
}

// The experience against which a marshal of this level is measured. The caller tests for a result
// above 0 before dividing by it.
int marshalThreshold(int level) {
    return valueAt(DictionaryInfo::marshalLevels(), level);
}

void RecipeBonusIF::onCreate() {
    View::onCreate();
    back = addImage("marshal_item_bonus_back_nc");
    icon = addAt(make<PictureHolder>(), {44, back->height() / 2});
    label = addLabel("", TextStyle::narrow(28, INK).wrapped(260).limitedTo(2), {84, 0});
}

// The text goes in before the label is centred, since one line and two lines differ in height.
Ref<RecipeBonusIF> makeBoostRow(int boostId, double value) {
    auto row = make<RecipeBonusIF>();
    row->icon->setUrl(fmt::format("{}boost{}.jxr", FileList::craftBoostPath(), boostId));
    row->label->setText(ArmorData::boostText({.id = boostId, .value = value}));
    place(row->label).centerVertically(row->back);
    return row;
}

// Children are drawn in the order they are added: the class colour lies under the frame, the
// piece's picture over both, then the outline, and the countdown on top. Keep this order when
// adding a layer.
void ArmorIconContainerIF::onCreate() {
    View::onCreate();
    back = addImage("armor_icon_container_back");
    const Point center = back->bounds().center();
    typeBack = addAt(make<ColoredRectange>(BOX, BOX, EMPTY_SLOT), center - Point{BOX / 2, BOX / 2});
    place(addImage("armor_icon_inner_frame")).centerIn(back);
    iconSlot = addAt(make<PictureHolder>(), center);
    place(addImage("outline_150_150")).centerIn(back);
    progress = addAt(make<Sprite>(), center - Point{BOX / 2, BOX / 2});
    progressIcon = progress->add<Sprite>();
    progressTimeLabel = progress->add<Label>("", TextStyle::white(42).centered().wrapped(BOX));
    // Hidden until the slot's tile finds a removal under way.
    progress->setVisible(false);
}

void MarshalArmorInsertIF::onCreate() {
    View::onCreate();
    btnSpeed = addChild(skinnedButton("speed_btn_default", "speed_btn_downstate"));
    // The socket stands 20 to the right of the speed button, whatever that button's width, and the
    // cancel button lies exactly over it.
    const auto socket = addImage("close_btn_back", {btnSpeed->width() + 20, 0});
    btnCancel = addAt(skinnedButton("close_btn_default", "close_btn_downstate"), socket->position());
}

void MarshalArmorIF::visualize() {
    icon = addAt(make<ArmorIconContainerIF>(), {});
    place(icon).x((WIDTH - icon->width()) / 2);
    // There are three preview pictures, so a number outside 1 to 3 borrows the nearest one.
    preview = addImage(fmt::format("marshal_armor_preview_{}", std::clamp(_protectionId, 1, 3)));
    place(preview).centerIn(icon);
    btnPullOff = add<RedRegularButton>(Language::commandCenterAlliesInfo::removeRune());
    btnPutOn = add<GreenRegularButton>(Language::generals::btnEquip());
    // Both buttons and the speed-up pair below share one place. They don't collide because the
    // tile's show() reveals at most one of the three.
    for (const auto& button : {DisplayPtr(btnPullOff), DisplayPtr(btnPutOn)}) {
        place(button).y(BUTTONS_Y).centerHorizontally(Rect(0, 0, WIDTH, 0));
    }
    inserting = addAt(make<MarshalArmorInsertIF>(), {0, BUTTONS_Y});
    place(inserting).centerHorizontally(Rect(0, 0, WIDTH, 0));
    level = add<LevelTile>();
    place(level).alignRight(icon).y(-6);
    level->setVisible(false);
    // The slot's number in each name tells apart the same button of different slots.
    btnPutOn->setName(fmt::format("putOn{}", _protectionId));
    btnPullOff->setName(fmt::format("takeOff{}", _protectionId));
    inserting->btnSpeed->setName(fmt::format("speedUp{}", _protectionId));
    inserting->btnCancel->setName(fmt::format("cancel{}", _protectionId));
}

TextureNames MarshalInfoTemplateIF::textureNames() {
    return {"marshal_info_caption_back", "marshal_armor_preview_1",   "marshal_armor_preview_2",
            "marshal_armor_preview_3",   "armor_icon_container_back", "outline_150_150",
            "close_btn_default",         "close_btn_downstate",       "close_btn_back",
            "speed_btn_default",         "speed_btn_downstate"};
}

void MarshalInfoTemplateIF::visualize() {
    constexpr double TEXT_X = 306;
    constexpr double ARMS_Y = 274;
    constexpr double SLOTS_Y = 334;

    iconSlot = addAt(make<ImageContainer243x243>(), {MARGIN - 4, 4});
    level = add<LevelTile>();
    place(level).alignRight(iconSlot, 6).y(10);
    const VectorStyle name{.face = "PT Sans Narrow",
                           .size = 44,
                           .color = INK,
                           .bold = true,
                           .wordWrap = false,
                           .autoSize = AutoSize::BOTH};
    nameLabel = addAt(make<VectorText>("", name), {TEXT_X, 8});
    // This place is provisional: the component moves the label to the end of the name once the
    // name is known.
    levelLabel = addAt(make<VectorText>("", VectorStyle{.face = "PT Sans Narrow",
                                                        .size = 32,
                                                        .color = 0x7A4A22,
                                                        .wordWrap = false,
                                                        .autoSize = AutoSize::BOTH}),
                       {TEXT_X, 20});
    descriptionLabel = addAt(make<VectorText>(440, 150, "", VectorStyle{.size = 26, .color = INK}), {TEXT_X, 70});
    descriptionLabel->setTouchable(false);
    progress = add<MarshalInfoTemplateProgressF>();
    place(progress).x(TEXT_X).alignBottom(iconSlot, 12);

    backArmsCaption = addImage("marshal_info_caption_back", {MARGIN, ARMS_Y});
    textArmors = addLabel("", captionStyle());
    // The index sets the column and SLOTS gives the protection id. The component pairs its tiles
    // with these views by the same index, so both must follow one order.
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        tiles[index] = add<MarshalArmorIF>(MarshalInfoComponent::SLOTS[index]);
        place(tiles[index]).at(MARGIN + static_cast<double>(index) * MarshalArmorIF::WIDTH, SLOTS_Y);
    }
    backCharactCaption = addImage("marshal_info_caption_back", {MARGIN, 0});
    textBonuses = addLabel("", captionStyle());
    textNone = addLabel("", TextStyle::white(30, INK).centered().boxed(720));
    scrollSlot = addAt(make<Sprite>(), {MARGIN, 0});
    placeBoosts(EDIT_PLACES);
}

// Moves the boost part up or down for the mode in use. It also centres the captions on their
// strips, so it has to run again after their texts are set.
void MarshalInfoTemplateIF::placeBoosts(const BoostPlaces& places) {
    place(backCharactCaption).y(places.caption);
    place(textArmors).x(MARGIN).centerVertically(backArmsCaption);
    place(textBonuses).x(MARGIN).centerVertically(backCharactCaption);
    place(textNone).x(MARGIN).y(places.none + 12);
    place(scrollSlot).y(places.rows);
}

void MarshalArmorTile::onCreate() {
    Object::onCreate();
    auto& layout = *_layout;
    // The ring draws into the slot's own views, so hiding the layout's progress sprite hides the
    // ring and the time together.
    _circle = make<CircularProgressBar>(layout.icon->progressIcon, layout.icon->progressTimeLabel);
    layout.btnPutOn->on(scope(), Events::TRIGGERED, [this] { putOn(); });
    layout.btnPullOff->on(scope(), Events::TRIGGERED, [this] { takeOff(); });
    layout.inserting->btnCancel->on(scope(), Events::TRIGGERED, [this] { cancel(); });
    layout.inserting->btnSpeed->on(scope(), Events::TRIGGERED, [this] { speedUp(); });
}

// An empty slot comes as a null armour, which leaves both the record and the task null. The task
// is looked up after the record because it depends on it.
void MarshalArmorTile::update(std::shared_ptr<const model::ArmorInfo> armor, int generalId, bool own) {
    _armor = std::move(armor);
    _generalId = generalId;
    _record = _armor ? DictionaryInfo::armors()[_armor->id] : nullptr;
    // Another player's marshal of the same number is not the player's own, whose removals these are.
    _task = _record && own && (_changeArmor || _infoMode) ? UserProxy::getArmorUndressTask(generalId, _protectionId)
                                                          : nullptr;
    show();
}

void MarshalArmorTile::show() {
    auto& layout = *_layout;
    const bool worn = _record != nullptr;
    // When editable, exactly one control shows: put on for an empty slot, take off for a worn
    // piece, speed up and cancel while the piece is being removed. Otherwise none does.
    const bool editable = _changeArmor && !_infoMode;
    layout.preview->setVisible(!worn);
    layout.btnPutOn->setVisible(editable && !worn);
    layout.btnPullOff->setVisible(editable && worn && !_task);
    layout.inserting->setVisible(editable && worn && _task);
    // The badge knows the piece's class, but the slot never shows it.
    layout.level->value->setText(worn ? std::to_string(_record->classId()) : std::string());
    layout.level->setVisible(false);
    layout.icon->typeBack->setColor(slotColour(worn ? _record->classId() : 0));
    layout.icon->iconSlot->setUrl(worn ? _record->previewSource() : std::string());
    layout.icon->progress->setVisible(bool(_task));
    _circle->setVisible(bool(_task));
    updateTime();
}

// Does nothing without a removal under way, so the component can call it on every slot at each
// tick.
void MarshalArmorTile::updateTime() {
    if (!_task) return;
    const int total = _task->totalTimeSecond();
    const int left = std::max(_task->timeLeftSecond(), 0);
    // With 600 seconds in total and 150 left, the ring stands at 0.75. A total of 0 counts as
    // finished, and an overdue task shows no time left rather than a negative one.
    _circle->update(total > 0 ? static_cast<double>(total - left) / total : 1, GameUtils::getFullTime(left));
    const double box = ArmorIconContainerIF::BOX;
    place(_layout->icon->progressTimeLabel).centerVertically(Rect(0, 0, box, box));
}

// An empty slot gives an empty list, so the sum over the slots needs no test for it.
std::vector<BoostDataObject> MarshalArmorTile::boosts() const {
    return _record ? _record->classData.boosts : std::vector<BoostDataObject>();
}

void MarshalArmorTile::putOn() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    PanelManager::open(Panels::SELECT_ARMOR_DIALOG, {.marshalId = _generalId, .type = _protectionId});
}

// Leaves the slot as it is. The component redraws it when a removal task is added or the marshal's
// armour changes.
void MarshalArmorTile::takeOff() {
    dispatch(UserActionStream::ARMOR_GENERAL_UNDRESS_START, {.generalId = _generalId, .protectionId = _protectionId});
    // The confirmation has opened with its own sound by now; this one stands for both.
    SoundData::playSound("remove_thing_alert");
    SoundData::stopSounds("allert_dialog");
}

void MarshalArmorTile::cancel() {
    if (!_task) return;
    dispatch(UserActionStream::ARMOR_GENERAL_UNDRESS_CANCEL, {.task = _task});
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

void MarshalArmorTile::speedUp() {
    if (_task) PanelManager::open(Panels::SPEED_UP_DIALOG, _task);
}

// Takes the handlers off the layout's buttons, which hold this tile's address, and drops the task
// so that later ticks do nothing.
void MarshalArmorTile::finalise() {
    scope().clear();
    _task = nullptr;
}

// Uses the tiles and labels that the template's visualize creates, so the template has to be built
// first.
void MarshalInfoComponent::onCreate() {
    Object::onCreate();
    auto& layout = *_layout;
    for (std::size_t index = 0; index < _slots.size(); ++index) {
        _slots[index] = make<MarshalArmorTile>(layout.tiles[index], SLOTS[index], _changeArmor, _infoMode);
    }
    layout.textArmors->setText(Language::generals::marshalItems());
    layout.textBonuses->setText(Language::trainingTab::characteristicsCaption());
    // Comes after the texts, since it centres the captions by their height.
    layout.placeBoosts(_infoMode ? MarshalInfoTemplateIF::INFO_PLACES : MarshalInfoTemplateIF::EDIT_PLACES);

    using namespace ManagerStream;
    listen(TASK_ADD, &MarshalInfoComponent::onTask);
    listen(TASK_REMOVE, &MarshalInfoComponent::onTask);
    listen(TASK_UPDATE, &MarshalInfoComponent::onTask);
    listen(UPDATE_TIME, [this] {
        for (const auto& slot : _slots) slot->updateTime();
    });
    listen(MARSHAL_UPDATE_ARMOR, [this](const std::shared_ptr<model::MarshalInfo>& changed) {
        // Matched by id, but drawn from the marshal held here rather than from the one in the
        // event.
        if (changed && _marshal && changed->id == _marshal->id) showSlots();
    });
}

// A removal task of another marshal redraws too, which costs a little and changes nothing. Before
// the first update there is no marshal to draw, hence the last test.
void MarshalInfoComponent::onTask(const std::shared_ptr<model::Task>& task) {
    if (task && task->type() == model::Task::REMOVE_ARMOR && _marshal) showSlots();
}

void MarshalInfoComponent::update(std::shared_ptr<const model::MarshalInfo> marshal,
                                  std::shared_ptr<const MarshalData> record) {
    // A null marshal leaves the previous one on show.
    if (!marshal) return;
    _marshal = std::move(marshal);
    // A caller without a record gets the dictionary's, found by the id of the marshal stored just
    // above. That may be null too, so the texts and the picture below have fallbacks.
    _record = record ? std::move(record) : DictionaryInfo::marshal()[_marshal->id];
    static const MarshalData none;
    const MarshalData& data = _record ? *_record : none;
    auto& layout = *_layout;

    layout.iconSlot->setPicture(_record ? data.previewSource() : std::string(), true);

    const int threshold = marshalThreshold(_marshal->level);
    layout.progress->setVisible(_marshal->id <= LAST_WITH_EXPERIENCE);
    if (threshold > 0) {
        // Experience as a percentage: 300 of 1200 gives 25. The 100.0 keeps the division out of
        // whole numbers, and setValue holds a surplus at the bar's maximum.
        layout.progress->setValue(100.0 * _marshal->xp / threshold);
        layout.progress->setTexts(_marshal->xp, threshold);
    } else {
        // A level beyond the table: the experience alone, over a full bar.
        layout.progress->setValue(layout.progress->maximum());
        layout.progress->setText(fmt::format("<b>{}</b>", MathEX::numberToString(_marshal->xp, false)));
    }

    showSlots();

    layout.level->value->setText(std::to_string(_marshal->level));
    layout.descriptionLabel->setText(_record ? data.description() : std::string());
    layout.nameLabel->setText(_record ? data.name() : _marshal->name);
    layout.levelLabel->setText(" " + Language::levelInBrackets(_marshal->level));
    // The name's text has to be set before this, as its measured right edge decides where the
    // level goes: a name at 306 whose text ends at 200 puts the level at 510.
    place(layout.levelLabel)
        .x(layout.nameLabel->x() + layout.nameLabel->textBounds().right() + 4)
        .alignBottom(*layout.nameLabel, 4);
}

void MarshalInfoComponent::showSlots() {
    const auto& mine = UserProxy::listMarshals();
    // Compares the objects, not their ids, because another player's marshal can carry the same id
    // as one of the player's own.
    const bool own = std::ranges::any_of(mine, [&](const auto& each) { return each.get() == _marshal.get(); });
    bool anyWorn = false;
    for (const auto& slot : _slots) {
        const auto worn = valueAt(_marshal->armors, slot->protectionId());
        anyWorn = anyWorn || worn;
        slot->update(worn, _marshal->id, own);
    }
    _layout->textNone->setText(anyWorn ? std::string() : Language::craftDialog::labelNoItems());
    // Comes after the loop, because the boosts are read from the records that the tiles have just
    // taken.
    showBoosts();
}

// Builds the list anew each time instead of matching old rows to new sums. Boosts of one id are
// added up across the slots, so 5 and 3 of the same id make one row of 8.
void MarshalInfoComponent::showBoosts() {
    discard(_boosts);
    _sums.clear();
    for (const auto& slot : _slots) {
        for (const BoostDataObject& boost : slot->boosts()) _sums[boost.id] += boost.value;
    }
    _boosts = _layout->scrollSlot->add<ScrollContainer>();
    _boosts->scrollOnly(Axis::VERTICAL);
    _boosts->setVerticalScrollPolicy(ScrollPolicy::OFF);
    _boosts->setClipContent(false);
    _boosts->setLayout(ItemLayout::tiledRows().withItemSize(ROW).aligned(HorizontalAlign::CENTER));
    // Two boosts share a line, rounded up: 5 boosts take 3 lines, and none take 0.
    const int lines = static_cast<int>((_sums.size() + 1) / 2);
    // Sized to hold all its rows, as it neither scrolls vertically nor clips; in the panel the
    // outer container does the scrolling.
    _boosts->setSize(ROW.width * 2, 20 + ROW.height * lines);
    for (const auto& [id, sum] : _sums) _boosts->addChild(makeBoostRow(id, sum));
}

// Its own listeners go first, so that an event can't reach slots already finalised.
void MarshalInfoComponent::finalise() {
    scope().clear();
    discard(_boosts);
    for (const auto& slot : _slots) slot->finalise();
}

void MarshalPanel::visualize() {
    // The host may have opened the panel before it reached the stage.
    if (_opened) update(_marshal, _record);
}

void MarshalPanel::open() {
    // A second call while the panel is open must not build a second set of views.
    if (_scroll) return;
    _opened = true;
    _scroll = add<ScrollContainer>();
    _scroll->setSize(_contentWidth, _contentHeight);
    _scroll->scrollOnly(Axis::VERTICAL);
    _scroll->setLayout(ItemLayout::vertical().padded({.top = 10, .bottom = 20}));
    _template = _scroll->add<MarshalInfoTemplateIF>();
    // Changing armour is switched on here, yet info mode overrides it in the tiles, which then
    // show the countdown without buttons.
    _component = make<MarshalInfoComponent>(_template, true, _infoMode);
}

void MarshalPanel::update(std::shared_ptr<const model::MarshalInfo> marshal,
                          std::shared_ptr<const MarshalData> record) {
    // Both are stored before the test below, so that visualize can show them later if the views
    // are not ready yet.
    _marshal = std::move(marshal);
    _record = std::move(record);
    if (!_component || !_template->isVisualized()) return;
    _component->update(_marshal, _record);
    // The boost list may have changed its height, so the scroll has to lay out its content again.
    _scroll->invalidate();
}

void MarshalPanel::close() {
    // Runs while the views still exist, since it discards the boost list inside the template and
    // detaches the button handlers.
    if (_component) _component->finalise();
    setVisible(false);
    discard(_scroll);
    // With the component gone, a late update only stores the marshal and returns.
    _component = nullptr;
    _template = nullptr;
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

} // namespace qm
