/*
 * Builds the blocks of the settings page and carries out what their controls change.
 * SettingsBaseBlock::visualize() lays out the caption, the line and the rule, and calls create(),
 * in which a derived block fills the line. A changed option or switch hands its state to one of
 * the switch functions, which store it in GameProxy::settings() and, except for the walkers, also
 * act on it at once. Choosing a language stores it, announces LANGUAGE_CHANGE and then offers a
 * restart.
 */
#include "view/dialogs/settings/settings_blocks.hpp"

#include "game/core/events/lifecycle.hpp"
#include "game/core/events/settings.hpp"
#include "game/core/game_constants.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/game_settings_mobile.hpp"
#include "game/language/main_settings_panel.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/model/game_proxy.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/kit/toggles.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

namespace {

constexpr int MARGIN = 48;
constexpr int CAPTION_HEIGHT = 70;
constexpr int LINE_HEIGHT = 98;
constexpr int PICTURE_ROOM = 100; ///< of a tick box or a flag, before its text

struct LanguageLook {
    std::string_view flag, name;
};

/// In the order of `GameConstants::LANGUAGES`. Each language is named in its own words, whatever the one on screen,
/// so that a player finds his own in a list that he may not read.
constexpr LanguageLook LANGUAGE_LOOKS[] = {
    {"russian_flag_icon", "Русский"}, {"english_flag_icon", "English"}, {"flag_de", "Deutsch"},
    {"flag_fr", "Français"},          {"flag_it", "Italiano"},          {"flag_es", "Español"},
};
// The looks are found by an index into the game's list, so a language added there without a look
// must not compile. Only the length is checked; the order has to be kept by hand.
static_assert(std::size(LANGUAGE_LOOKS) == GameConstants::LANGUAGES.size());

// The setting is compared with the prefix in front of the code, although choose() hands
// setLanguage() the bare code.
bool isCurrentLanguage(int index) {
    return GameProxy::settings().language() == "mobile-" + std::string(GameConstants::LANGUAGES[index]);
}

// `which` is 0 for the left half and 1 for the right: in a line at x 48 that is 600 wide, half 1
// starts at 48 + 600 / 2 = 348.
Rect half(const Rect& line, int which) {
    return {line.x + which * line.width / 2, line.y, line.width / 2, line.height};
}

// The start moves right by as much as the width shrinks, so the right edge stays where it was and
// text wrapped to this width keeps within the area.
Rect pastPicture(const Rect& area) {
    return {area.x + PICTURE_ROOM, area.y, area.width - PICTURE_ROOM, area.height};
}

void switchWalkers(bool on) {
    GameProxy::settings().setWalker(on);
}

void switchAnimation(bool on) {
    GameProxy::settings().setAnimation(on);
    // Sent after the setting is stored, so a listener that reads the setting finds the new value.
    dispatch(ManagerStream::USER_ANIMATION_UPDATE, {.start = on});
}

void switchEffects(bool on) {
    GameProxy::settings().setSoundEffects(on);
    SoundData::soundMute = !on;
    // Sounds under way are stopped too. Switching on again only clears the flag and restarts none
    // of them.
    if (!on) SoundData::stopSounds();
}

void switchMusic(bool on) {
    GameProxy::settings().setSoundMusic(on);
    SoundData::musicMute = !on;
    // Unlike the effects, music is started again when switched on, and by then its mute flag is
    // already cleared.
    on ? SoundData::playMusic() : SoundData::stopMusic();
}

void restartGame() {
    PanelManager::open(Panels::WAIT_RESPONSE_DIALOG);
    dispatch(ManagerStream::GAME_RESTART);
}

} // namespace

void SettingsBaseBlock::visualize() {
    // Without a caption the line moves up to the top: the block's quad is then 98 high, against 70
    // + 98 = 168 with one.
    const Rect line(MARGIN, _caption.empty() ? 0 : CAPTION_HEIGHT, _contentWidth - 2 * MARGIN, LINE_HEIGHT);
    addQuad({0, 0, _contentWidth, line.bottom()}, BLACK, 0);
    if (!_caption.empty()) addLabel(_caption, TextStyle::white(44, INK).centered().boxed(_contentWidth), {0, 12});
    // The controls come from a pure virtual method, so they are made here and not in the
    // constructor, where the derived override could not be reached yet.
    create(line);
    place(addImage("quest_block_separator")).below(line).centerHorizontally(line);
}

// The tick is the icon of the selected state, so setSelected() is all that shows or hides it. What
// a tap does is left to the caller: an option toggles the box, a language row sets it from the
// stored language.
Ref<Button> SettingsBaseBlock::addTickBox(const Rect& area, bool ticked) {
    auto box = addChild(skinnedButton("quest_accessory_block_expandBtn_back"));
    box->setIcon(ButtonState::SELECTED, guiTexture("quest_accessory_block_hasCompletedQuests"));
    box->setSelected(ticked);
    place(box).alignLeft(area).centerVertically(area);
    return box;
}

void SettingsBaseBlock::addText(const Rect& area, std::string text) {
    const auto label = addLabel(std::move(text), TextStyle::narrow(36, INK).wrapped(area.width).withLeading(-8));
    place(label).alignLeft(area).centerVertically(area);
}

void SettingsBaseBlock::addLanguage(const Rect& area, int index) {
    place(addImage(LANGUAGE_LOOKS[index].flag)).alignLeft(area).centerVertically(area);
    addText(pastPicture(area), std::string(LANGUAGE_LOOKS[index].name));
}

void GraphicsSettingsBlock::create(const Rect& line) {
    namespace words = Language::mainSettingsPanel;
    addOption(half(line, 0), "walkers", words::onOffWalkers(), GameProxy::settings().walker(), switchWalkers);
    addOption(half(line, 1), "animation", words::animationCaption(), GameProxy::settings().animation(),
              switchAnimation);
}

void GraphicsSettingsBlock::addOption(const Rect& area, std::string_view name, std::string text, bool on,
                                      void (*apply)(bool)) {
    const auto box = addTickBox(area, on);
    box->setName(std::string(name));
    box->setToggle(true);
    // The state is set before this listener exists, so building the block does not apply the
    // setting again. The raw pointer keeps the listener from holding the box alive.
    listen(box, Events::CHANGE, [apply, source = box.get()] { apply(source->isSelected()); });
    addText(pastPicture(area), std::move(text));
}

void SoundSettingsBlock::create(const Rect& line) {
    addSwitch(half(line, 0), "sound", GameProxy::settings().soundEffects(), switchEffects);
    addSwitch(half(line, 1), "music", GameProxy::settings().soundMusic(), switchMusic);
}

void SoundSettingsBlock::addSwitch(const Rect& area, const std::string& name, bool on, void (*apply)(bool)) {
    const auto thumb = guiTexture("settings_button");
    // Each track is a background with its icon moved off the centre by half a thumb. With a thumb
    // 60 wide the off icon moves 30 to the right and the on icon 30 to the left, which centres
    // each in the part that a thumb at the opposite end leaves free.
    const auto track = [&](std::string_view back, const std::string& icon, double iconShift) {
        auto skin = make<View>();
        const auto picture = skin->addImage(back);
        place(skin->addImage(icon)).centerIn(picture).movedBy(iconShift, 0);
        return skin;
    };
    const auto control =
        add<ToggleSwitch>(track("settings_button_passive_background", name + "_off_icon", thumb.width() / 2),
                          track("settings_button_active_background", name + "_on_icon", -thumb.width() / 2), thumb);
    control->setName(name);
    control->setSelected(on);
    place(control).centerIn(area);
    listen(control, Events::CHANGE, [apply, source = control.get()] { apply(source->isSelected()); });
}

void LanguageSettingsBlock::create(const Rect& line) {
    // All the looks are searched, also those that the list of languages does not offer. If none
    // matches the setting, the left half stays empty.
    for (int index = 0; index < std::ssize(LANGUAGE_LOOKS); ++index) {
        if (isCurrentLanguage(index)) addLanguage(half(line, 0), index);
    }
    const auto change = addButton<GreenRegularButton>(Language::gameSettingsMobile::changeBtn(), [this] {
        SoundData::playSound("main_click");
        // Keep this last: SettingsUI answers by disposing of its children, and this block is one
        // of them.
        raise(CHANGE_LANGUAGE);
    });
    place(change).centerIn(half(line, 1));
}

void LanguageSelectSettingsBlock::create(const Rect& line) {
    addLanguage(half(line, 0), _index);
    const auto box = addTickBox(line, isCurrentLanguage(_index));
    box->setName("language_" + std::string(GameConstants::LANGUAGES[_index]));
    // addTickBox() has put the box at the left of the line, where the flag stands, so it is moved
    // to the other end.
    place(box).alignRight(line);

    // The tap does not tick the box itself; it changes the language, and the listener below then
    // sets the tick.
    listen(box, Events::TOUCH, [this](const TouchEvent& event) {
        if (isTap(event, this, Tap::INSIDE)) choose();
    });
    // Each row hears the change, so the row chosen before loses its tick as the new one gains it.
    listen(ManagerStream::LANGUAGE_CHANGE, [this, tick = box.get()] { tick->setSelected(isCurrentLanguage(_index)); });
}

void LanguageSelectSettingsBlock::choose() {
    const std::string code(GameConstants::LANGUAGES[_index]);
    GameProxy::settings().setLanguage(code);
    // The language must be stored before this, because the rows read the setting again to place
    // their ticks. The restart waits for the player's consent, but the choice is kept without it.
    dispatch(ManagerStream::LANGUAGE_CHANGE);

    // Every language's table holds this notice in all six, so that it reads in the one just chosen.
    Alerts::open({.caption = Language::byName("alertDialogCaptions", "notification_" + code),
                  .description = Language::byName("alertDialogDescription", "applySetup_" + code),
                  .yes = {Language::byName("alertDialogDescription", "btnRefresh_" + code), restartGame}});
}

} // namespace qm
