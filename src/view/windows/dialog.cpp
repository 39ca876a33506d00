/*
 * Gives a classic dialog its background click, its screenshot and its hints. `open` and `close`
 * take and release the shared frame-rate lock around the dialog's life. The buttons come from
 * `initHelper`, which `setHelpText` calls itself when no help button exists yet. Help texts arrive
 * as `HELP_UPDATE` events, are matched by panel name, and end in one hint that is rewritten while
 * it lasts.
 */
#include "view/windows/dialog.hpp"

#include "game/core/events/dialog.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/alliance_common.hpp"
#include "game/language/common.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/display/display.hpp"
#include "view/widgets/classic/button_skin.hpp"
#include "view/widgets/classic/hints.hpp"
#include "view/widgets/game_utils_drawing.hpp"
#include "view/windows/dialog_frame_rate.hpp"

namespace qm {

namespace {

/// Null when the clip, or its child of that name, is missing.
Ref<ButtonSkin> buttonFrom(const Sprite* clip, std::string_view name) {
    const auto skin = clip ? clip->child<Sprite>(name) : nullptr;
    if (!skin) return nullptr;
    // A child that is a skin already is used as it is; a plain sprite is wrapped in a new one.
    if (auto made = skin.as<ButtonSkin>()) return made;
    return make<ButtonSkin>(skin);
}

Ref<HintBorderEX> hintUnder(const Ref<ButtonSkin>& button, std::string text, bool wrap) {
    // The hint is anchored at the middle of the button's lower edge: a button 60 wide and 40 high
    // gives (30, 40).
    return make<HintBorderEX>(button, std::move(text), Point(button->width() / 2, button->height()), HintEX::TYPE_TEXT,
                              Milliseconds(200), 0.2, wrap);
}

} // namespace

void Dialog::open() {
    lockDialogFrameRate(true);
    // The quad exists from construction, so a subclass may call `drawBackground` later in its own
    // `open`.
    listen(_background, Events::CLICK, &Dialog::clickBackgroundHandler);
    listen(EventDispatcherEX::HELP_UPDATE, &Dialog::updateHelpHandler);
}

void Dialog::close() {
    _helpHint.reset();
    _screenHint.reset();
    _infoHint.reset();
    lockDialogFrameRate(false);
}

void Dialog::clickBackgroundHandler() {
    if (!_allowExitEsc) return;
    SoundData::playSound("minimize");
    PanelManager::close(name());
    AnaliticsManager::uiWindow("all", "close_background");
}

void Dialog::print(DisplayPtr template_, int width, int height, Color color) {
    PanelManager::open(Panels::WAIT_RESPONSE_DIALOG, {.time = 10000});
    SoundData::playSound("screenshot_button_v2");
    if (!template_) template_ = _templateBase;
    // Zero counts as unset, just as -1 does: a width of 0 and a height of 500 give the panel's
    // width and 500.
    if (width <= 0) width = panelWidth();
    if (height <= 0) height = panelHeight();

    // The window drawn straight over the colour, and read back in a turn of its own: a screen's worth of picture is
    // more than one turn should take. The picture is the player's once asked for, though the dialog closes meanwhile.
    static Scope saving;
    // `saving` is static and nothing here clears it, whereas a handler on the dialog's own
    // `scope()` would end in `finalize`.
    display().drawToBitmapSoon(
        template_, width, height,
        {saving, [](std::shared_ptr<const Bitmap> picture) { GameUtils::saveScreenshot(std::move(picture)); }}, {},
        color);
}

void Dialog::initHelper(Ref<Sprite> template_, bool screen, Ref<Sprite> infoTemplate) {
    if (!template_) template_ = _templateBase;
    const auto helper = template_ ? template_->child<Sprite>("helper") : nullptr;
    const auto helper2 = template_ ? template_->child<Sprite>("helper2") : nullptr;

    // The first source that exists is the one used, even if it lacks a button that a later source
    // has.
    if (infoTemplate) {
        makeScreenButton(infoTemplate.get());
        _btnHelp = buttonFrom(infoTemplate.get(), "btnHelp");
        if ((_btnInfo = buttonFrom(infoTemplate.get(), "btnInfo"))) {
            listen(_btnInfo, Events::CLICK, &Dialog::infoDialogClickHandler);
            _infoHint = hintUnder(_btnInfo, Language::allianceCommon::hintBtnInfo(), false);
        }
    } else if (helper || helper2) {
        // With `screen` false and both clips there, `helper2` is shown and gives the help button.
        // Without a `helper2`, `helper` stays visible.
        if (helper) helper->setVisible(screen || !helper2);
        if (helper2) helper2->setVisible(!screen);
        // A button from an earlier call is kept, so that it gets no second listener.
        if (!_btnScreen) makeScreenButton(helper.get());
        if (!_btnHelp) _btnHelp = buttonFrom((!screen && helper2 ? helper2 : helper).get(), "btnHelp");
    } else if (template_) {
        makeScreenButton(template_->child<Sprite>("screen").get());
    }
    // The help button gets no click listener here and only carries a hint, so it shows no hand.
    if (_btnHelp) _btnHelp->setUseHandCursor(false);
}

void Dialog::makeScreenButton(const Sprite* clip) {
    _btnScreen = buttonFrom(clip, "btnScreen");
    if (!_btnScreen) return;
    listen(_btnScreen, Events::CLICK, &Dialog::printWindowHandler);
    _screenHint = hintUnder(_btnScreen, Language::common::hintScreenShot(), false);
}

void Dialog::setHelpText(std::string text) {
    // A text may come before the subclass has called `initHelper`. If the layout has no help
    // button either, the text is dropped.
    if (!_btnHelp) initHelper();
    if (_helpHint) {
        _helpHint->setText(std::move(text));
    } else if (_btnHelp) {
        _helpHint = hintUnder(_btnHelp, std::move(text), true);
    }
}

void Dialog::updateHelpHandler(const HelpUpdate& update) {
    if (update.name == name()) setHelpText(update.text);
}

} // namespace qm
