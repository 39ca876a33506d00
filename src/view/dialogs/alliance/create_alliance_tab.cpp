/*
 * Runs the form for founding an alliance and links it to the alliance manager. Typing in the name
 * or tag field starts a short timer, whose check raises an event that the page turns into a
 * uniqueness request; the answer comes back through a setter that switches the footnote between
 * hint and warning. The form's contents are saved when it leaves the stage and restored when it is
 * built again. Founding itself starts from a bubbling click event and ends with the dialog closing
 * on the manager's success message.
 */
#include "view/dialogs/alliance/create_alliance_tab.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/alliance.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alliance_mobile.hpp"
#include "game/language/tab_alliance_create.hpp"
#include "platform/base/text.hpp"

namespace qm {

namespace {

constexpr double FIELD_TOP_GAP = 20;
constexpr double NOTE_GAP = 4;
constexpr double ROW_GAP = 14;
constexpr double NAME_WIDTH = 460;
constexpr double TAG_WIDTH = 180;
constexpr double FIELD_HEIGHT = 64;
constexpr Color HINT = 0x2C7404;
constexpr Color WARNING = 0xC0281C;
constexpr double BOTTOM_ROOM = 30;

std::string trimmedStart(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

// Cuts blanks at both ends and keeps those inside: for " ab c " first is 1 and last is 4, so four
// characters, "ab c", remain. A text of blanks alone gives an empty string. Only the space
// character counts as a blank.
std::string trimmedBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

TextStyle hintStyle() {
    return TextStyle::narrow(24, HINT);
}

TextStyle warningStyle() {
    return TextStyle::narrow(22, WARNING);
}

} // namespace

std::string CreateAllianceTabUI::getRibbonLabelText() const {
    return Language::tabAllianceCreate::caption();
}

// Makes one text field over its sliced background. The placeholder is ordinary field text, not a
// separate hint: it is cleared on focus and put back when an empty field loses focus. Code that
// reads the field must therefore compare with the placeholder first, and a player's text equal to
// it counts as nothing typed.
Ref<TextInput> CreateAllianceTabUI::addField(std::string name, std::string_view back, const Rect& area,
                                             const std::string& placeholder, int maxChars, std::string_view typed) {
    addSliced(back, area);
    auto field = add<TextInput>(VectorStyle{.face = "PT Sans Narrow", .size = 32, .color = INK});
    field->setName(std::move(name));
    field->setPadding({.right = 14, .left = 14});
    field->setVerticalAlign(VerticalAlign::CENTER);
    field->setSize(area.size());
    field->setPosition(area.origin());
    field->setMaxChars(maxChars);
    // An empty set means that no restriction is set, as for the name.
    if (!typed.empty()) field->setRestrict(typed);
    field->setText(placeholder);
    // The listeners hold a plain pointer, so they add no owner to the field they are attached to.
    listen(field, Events::FOCUS_IN, [source = field.get(), placeholder] {
        if (source->text() == placeholder) source->setText({});
    });
    listen(field, Events::FOCUS_OUT, [source = field.get(), placeholder] {
        if (source->text().empty()) source->setText(placeholder);
    });
    return field;
}

Ref<Label> CreateAllianceTabUI::addFootnote(const TextInput& field) {
    auto note = addLabel({}, hintStyle());
    note->setPosition({field.x() + 6, field.y() + field.height() + NOTE_GAP});
    return note;
}

void CreateAllianceTabUI::visualize() {
    BaseAllianceTabUI::visualize();
    using namespace Language::allianceMobile;
    // On a page 720 wide the margins fall at 23 and 697: the name spans 23 to 483, the tag 517 to
    // 697, and the description all 674 between the margins.
    const double left = OFFSET;
    const double right = contentWidth() - OFFSET;
    const double top = ribbonBottom() + FIELD_TOP_GAP;

    _name = addField("allianceName", "alliance_name_back", Rect(left, top, NAME_WIDTH, FIELD_HEIGHT),
                     allianceNameLabel(), NAME_CHARS, {});
    _nameNote = addFootnote(*_name);
    // The name and tag notes get their text before the description is placed, because its top is
    // measured from the lower of their two bottoms.
    showNameNote();
    _tag = addField("allianceTag", "alliance_tag_back", Rect(right - TAG_WIDTH, top, TAG_WIDTH, FIELD_HEIGHT),
                    tagLabel(), TAG_CHARS, TAG_TYPED);
    _tagNote = addFootnote(*_tag);
    showTagNote();
    const double descriptionTop = std::max(_nameNote->bounds().bottom(), _tagNote->bounds().bottom()) + ROW_GAP;
    _description =
        addField("allianceDescription", "text_field_background", Rect(left, descriptionTop, right - left, FIELD_HEIGHT),
                 allianceDescription(), DESCRIPTION_CHARS, DESCRIPTION_TYPED);
    _descriptionNote = addFootnote(*_description);
    // The limit is written out here and must change together with DESCRIPTION_CHARS.
    _descriptionNote->setText(StringUtils::format(symbolLimit(), "50"));
    // A kept text replaces the placeholder, and an empty one leaves it standing. This comes before
    // the CHANGE listeners are attached, so restoring a draft does not start a check.
    for (const auto& [field, kept] : {std::pair{_name.get(), &_kept.name}, std::pair{_tag.get(), &_kept.tag},
                                      std::pair{_description.get(), &_kept.description}}) {
        if (!kept->empty()) field->setText(*kept);
    }

    _editor = make<EmblemEditorBlock>(OFFSET, _kept.arms);
    _editor->setName("emblemEditor");
    _editor->setPosition({0, _descriptionNote->bounds().bottom() + ROW_GAP});
    // Attached before the editor is added, so that a build during the adding is heard as well. The
    // room below depends on the editor's bottom edge, which is read once it reports that it is
    // built.
    listen(_editor, TexturizedObjectEvent::VISUALIZED, [this] {
        // Room under the editor, so that the price bar scrolls clear of the foot of the page.
        addAt(make<Sprite>(), {0, _editor->bounds().bottom() + BOTTOM_ROOM});
        invalidate();
    });
    addChild(_editor);

    // The timers must exist before the listeners below, which use them without a null test. Each
    // runs once per start.
    _nameTimer = std::make_unique<Timer>(scope(), Milliseconds(CHECK_INTERVAL), Timer::ONCE, [this] {
        check(*_name, *_nameTimer, CreateAllianceTabEvent::CHECK_NAME, _availableName, MIN_ALLIANCE_NAME_LETTERS);
        showNameNote();
    });
    _tagTimer = std::make_unique<Timer>(scope(), Milliseconds(CHECK_INTERVAL), Timer::ONCE, [this] {
        check(*_tag, *_tagTimer, CreateAllianceTabEvent::CHECK_TAG, _availableTag, MIN_ALLIANCE_TAG_LETTERS);
        showTagNote();
    });
    listen(_name, Events::CHANGE, [this] {
        // Blanks before the name go at once; those inside and at its end stay while the player types.
        if (auto cleaned = trimmedStart(_name->text()); cleaned != _name->text()) _name->setText(std::move(cleaned));
        // A running timer is not restarted, so steady typing cannot put the check off: changes at
        // 0, 200 and 400 ms give one check at 500 ms, which reads the text of that moment. A
        // change at 600 ms then starts the next wait.
        if (!_nameTimer->running()) _nameTimer->start();
    });
    listen(_tag, Events::CHANGE, [this] {
        // The tag loses blanks at both ends while it is typed, so its reader has no need to trim
        // it again.
        if (auto cleaned = trimmedBlanks(_tag->text()); cleaned != _tag->text()) _tag->setText(std::move(cleaned));
        if (!_tagTimer->running()) _tagTimer->start();
    });
    // Focusing a field whose check waits runs that check now.
    listen(_name, Events::FOCUS_IN, [this] {
        if (!_nameTimer->running()) return;
        check(*_name, *_nameTimer, CreateAllianceTabEvent::CHECK_NAME, _availableName, MIN_ALLIANCE_NAME_LETTERS);
        showNameNote();
    });
    listen(_tag, Events::FOCUS_IN, [this] {
        if (!_tagTimer->running()) return;
        check(*_tag, *_tagTimer, CreateAllianceTabEvent::CHECK_TAG, _availableTag, MIN_ALLIANCE_TAG_LETTERS);
        showTagNote();
    });
    showNameNote();
    showTagNote();
}

void CreateAllianceTabUI::onRemovedFromStage() {
    // Must come first: the draft is read from the live fields and the editor, and once the editor
    // is dropped draft() only returns what was kept before.
    _kept = draft();
    // The fields go first, while the form still holds them and their checks: one that has the focus gets its
    // placeholder back as it leaves, and its listeners hear that change.
    removeChildren();
    // The timers go only after the children, since the fields' change listeners may still use them
    // while the fields are being removed.
    _nameTimer.reset();
    _tagTimer.reset();
    _editor = nullptr;
    _name = _tag = _description = nullptr;
    _nameNote = _tagNote = _descriptionNote = nullptr;
    BaseAllianceTabUI::onRemovedFromStage();
}

// Ends the wait and decides whether the text is worth asking about. With a least of 3, "abc"
// raises the event, while "ab" asks nothing and marks the field available, which clears an earlier
// warning. The flag is written directly and not through its setter, so callers refresh the
// footnote afterwards.
void CreateAllianceTabUI::check(TextInput& field, Timer& timer, const BubblingEvent<>& event, bool& available,
                                int least) {
    // Stopped first, so that a check brought forward by focus does not run again when the wait
    // would have ended.
    timer.stop();
    // The text as it stands, a shown placeholder too.
    if (static_cast<int>(text::length(field.text())) >= least) return raise(event);
    available = true;
}

std::string CreateAllianceTabUI::allianceName() const {
    if (!_name || shows(*_name, Language::allianceMobile::allianceNameLabel())) return {};
    // Blanks at the end are cut here because the change listener leaves them in the field during
    // typing.
    return trimmedBlanks(_name->text());
}

std::string CreateAllianceTabUI::allianceTag() const {
    if (!_tag || shows(*_tag, Language::allianceMobile::tagLabel())) return {};
    return _tag->text();
}

std::string CreateAllianceTabUI::allianceStatus() const {
    if (!_description || shows(*_description, Language::allianceMobile::allianceDescription())) return {};
    return _description->text();
}

AllianceFoundingDraft CreateAllianceTabUI::draft() const {
    // Without an editor the form is not built, so the kept draft is the answer, whether it came
    // from keep() or from the last departure.
    if (!_editor) return _kept;
    return {.name = allianceName(), .tag = allianceTag(), .description = allianceStatus(), .arms = _editor->entries()};
}

std::shared_ptr<Bitmap> CreateAllianceTabUI::armsBitmap() const {
    return _editor ? _editor->armsBitmap() : nullptr;
}

void CreateAllianceTabUI::setAvailableName(bool available) {
    // The exchange stores the new value and returns the old one, so the note is redrawn only on a
    // real change.
    if (std::exchange(_availableName, available) != available) showNameNote();
}

void CreateAllianceTabUI::setAvailableTag(bool available) {
    if (std::exchange(_availableTag, available) != available) showTagNote();
}

void CreateAllianceTabUI::showNameNote() {
    // An answer may arrive while the form is not built. The flag is then already stored, and the
    // next build shows it.
    if (!_nameNote) return;
    using namespace Language;
    // The shown limit is a literal that has to match NAME_CHARS.
    _nameNote->setText(_availableName ? StringUtils::format(allianceMobile::symbolLimit(), "20")
                                      : tabAllianceCreate::alertText());
    _nameNote->setStyle(_availableName ? hintStyle() : warningStyle());
}

// Works as the name's note does; the range it shows has to match MIN_ALLIANCE_TAG_LETTERS and
// TAG_CHARS.
void CreateAllianceTabUI::showTagNote() {
    if (!_tagNote) return;
    using namespace Language;
    // A range of lengths, written with an en dash in every offered language.
    _tagNote->setText(_availableTag ? StringUtils::format(allianceMobile::symbolLimit(), "3–5")
                                    : tabAllianceCreate::alertTextTag());
    _tagNote->setStyle(_availableTag ? hintStyle() : warningStyle());
}

// The page

void CreateAllianceTab::initialize() {
    // The width is capped at the alliance page width: 800 gives 720, while 600 stays 600.
    _ui = addChild(make<CreateAllianceTabUI>(std::min(contentWidth(), ALLIANCE_PAGE_WIDTH), contentHeight() - 5));
    _ui->keep(_draft);
    // The form's events are used up here and go no further up the display tree. The texts are read
    // from the form when the event arrives, so a field showing its placeholder sends an empty
    // string.
    listen(_ui, CreateAllianceTabEvent::CHECK_NAME, [this](const DisplayEvent& event) {
        event.stopPropagation();
        dispatch(UserActionStream::ALLIANCE_CHECK_UNIQUE_NAME, {.name = _ui->allianceName()});
    });
    listen(_ui, CreateAllianceTabEvent::CHECK_TAG, [this](const DisplayEvent& event) {
        event.stopPropagation();
        dispatch(UserActionStream::ALLIANCE_CHECK_UNIQUE_TAG, {.tag = _ui->allianceTag()});
    });
    listen(_ui, CreateAllianceTabEvent::CREATE_CLICK, [this](const DisplayEvent& event) {
        event.stopPropagation();
        create();
    });
    listen(ManagerStream::ALLIANCE_CHECK_UNIQUE_NAME, [this](bool free) { _ui->setAvailableName(free); });
    listen(ManagerStream::ALLIANCE_CHECK_UNIQUE_TAG, [this](bool free) { _ui->setAvailableTag(free); });
    listen(ManagerStream::ALLIANCE_SUCCESS_CREATED, [] { PanelManager::close(Panels::CREATE_ALLIANCE_DIALOG); });
}

// Takes the size again at each activation, by the same cap and height reduction as at the start.
void CreateAllianceTab::onActivate() {
    _ui->setContentWidth(std::min(contentWidth(), ALLIANCE_PAGE_WIDTH));
    _ui->setContentHeight(contentHeight() - 5);
}

void CreateAllianceTab::create() {
    auto arms = _ui->armsBitmap();
    // Without a picture of the emblem nothing is sent and the form stays as it is.
    if (!arms) return;
    // The dialog is not closed here; that waits for the manager's success message, so the form
    // remains open until then.
    dispatch(UserActionStream::ALLIANCE_CREATE, {.name = _ui->allianceName(),
                                                 .tag = _ui->allianceTag(),
                                                 .description = _ui->allianceStatus(),
                                                 .arms = std::move(arms)});
}

} // namespace qm
