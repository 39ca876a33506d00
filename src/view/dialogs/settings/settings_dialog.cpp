/*
 * Puts a page of settings blocks under the dialog's header and swaps its content in place. The
 * dialog gives the page its size, from which the page's blocks take their width. When the language
 * block raises CHANGE_LANGUAGE, the page drops all it shows and lists the languages instead; it
 * has no step back to the switches.
 */
#include "view/dialogs/settings/settings_dialog.hpp"

#include "game/language/game_settings_mobile.hpp"
#include "game/language/main_settings_panel.hpp"
#include "game/language/phrases.hpp"
#include "game/model/user_proxy.hpp"
#include "view/dialogs/settings/settings_blocks.hpp"

namespace qm {

namespace {

constexpr int PAGE_TOP = 100;
constexpr int PAGE_BOTTOM_MARGIN = 15;
constexpr int FIRST_BLOCK_Y = 20;
// A language row has no caption and is 98 high, so this step leaves 12 between rows: they start at
// 20, 130, 240 and 350.
constexpr int LANGUAGE_STEP = 110;
constexpr int USER_ID_WIDTH = 200;

} // namespace

void SettingsUI::visualize() {
    namespace words = Language::gameSettingsMobile;
    scrollOnly(Axis::VERTICAL);

    const auto graphics = add<GraphicsSettingsBlock>(words::graphicsLabel(), contentWidth());
    const auto sound = add<SoundSettingsBlock>(words::soundLabel(), contentWidth());
    const auto language = add<LanguageSettingsBlock>(words::langLabel(), contentWidth());
    stackDown({graphics, sound, language}, FIRST_BLOCK_Y, 16);
    listen(language, LanguageSettingsBlock::CHANGE_LANGUAGE, &SettingsUI::showLanguages);

    addLabel(Language::captionValue("uid", UserProxy::userId()),
             TextStyle::narrow(30, INK).rightAligned().wrapped(USER_ID_WIDTH),
             {contentWidth() - USER_ID_WIDTH - 24, 12});
}

void SettingsUI::showLanguages() {
    disposeChildren();
    // Offers the first entries of the game's list, so LANGUAGE_COUNT must not exceed its length.
    for (int index = 0; index < LANGUAGE_COUNT; ++index) {
        addAt(make<LanguageSelectSettingsBlock>(index, contentWidth()), {0, FIRST_BLOCK_Y + index * LANGUAGE_STEP});
    }
}

void SettingsDialog::initialize() {
    setCaption(Language::mainSettingsPanel::settingsHint());
    drawImageBackground();
    hideResources();

    const auto page = addAt(make<SettingsUI>(), {0, PAGE_TOP});
    page->setContentWidth(contentWidth());
    page->setContentHeight(contentHeight() - PAGE_TOP - PAGE_BOTTOM_MARGIN);
    // The page was added after the header and would otherwise lie over it.
    bringToFront(_header);
}

} // namespace qm
