#include "view/dialogs/settings/settings_dialog.hpp"

#include "game/core/game_constants.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/language.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "support/dialog/dialog_test.hpp"
#include "support/sample_pack/sample_pack.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using namespace testing;

class SettingsDialogTest : public test::DialogTest {};

// Each language is named in its own words, whichever the settings hold: on the page of switches the current one, on
// the list the four offered; the names that English gives them show nowhere.
TEST_F(SettingsDialogTest, NamesEachLanguageInItsOwnWords) {
    const std::string_view ownNames[] = {"Русский", "English", "Deutsch", "Français", "Italiano", "Español"};
    ASSERT_EQ(std::size(ownNames), GameConstants::LANGUAGES.size());
    for (std::size_t index = 0; index < std::size(ownNames); ++index) {
        const std::string code(GameConstants::LANGUAGES[index]);
        SCOPED_TRACE(code);
        GameProxy::settings().setLanguage(code);
        ASSERT_TRUE(open<SettingsDialog>(Panels::GAME_SETTINGS_DIALOG_NEW));
        EXPECT_TRUE(shows(ownNames[index]));
        saveScreenshot("settings_current_" + code);
        tapText("Change");
        runFrames(2);
        for (int offered = 0; offered < SettingsUI::LANGUAGE_COUNT; ++offered) EXPECT_TRUE(shows(ownNames[offered]));
        for (const auto english : {"German", "French", "Italian", "Spanish"}) EXPECT_FALSE(shows(english));
        PanelManager::closeAllDialog();
        runFrames(2);
    }
}

// The player's number follows its caption as the language joins a caption and its value: French sets a no-break
// space before the colon.
TEST_F(SettingsDialogTest, ThePlayersNumberFollowsItsCaptionAsTheLanguageJoinsThem) {
    const std::string id = std::to_string(UserProxy::userId());
    for (const auto& [language, label] : std::vector<std::pair<std::string, std::string>>{
             {"en", "uid: " + id}, {"ru", "uid: " + id}, {"de", "uid: " + id}, {"fr", "uid\u00a0: " + id}}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-" + language + ".json")));
        ASSERT_TRUE(open<SettingsDialog>(Panels::GAME_SETTINGS_DIALOG_NEW));
        EXPECT_TRUE(shows(label));
        PanelManager::closeAllDialog();
        runFrames(2);
    }
    ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-en.json")));
}

} // namespace
} // namespace qm
