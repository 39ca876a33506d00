#include "game/language/game_settings_mobile.hpp"
#include "game/language/menu_dialog_mobile.hpp"
#include "sandbox/driver/screen.hpp"
#include "support/scenario/language_screens.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;

/// The offered languages, each as it names itself.
constexpr std::pair<std::string_view, std::string_view> OWN_NAMES[] = {
    {"ru", "Русский"}, {"en", "English"}, {"de", "Deutsch"}, {"fr", "Français"}};

/// A player who plays in one of the offered languages opens the settings and the list of languages, on the narrow
/// phone and the tablet: his own language and each of the others stands in its own words, whichever he reads.
class LanguageList : public LanguageScreensInLanguage {
protected:
    static std::string_view ownName(std::string_view code) {
        for (const auto& [each, name] : OWN_NAMES)
            if (each == code) return name;
        return {};
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, LanguageList, smallScreensIn({"en", "ru", "de", "fr"}), nameOfScreenInLanguage);

TEST_P(LanguageList, NamesEachLanguageInItsOwnWords) {
    start();
    _hud = sandbox::Screen::panels().size();
    tap("#menuButton");
    wait("menuDialog");
    const std::string& settings = Language::menuDialogMobile::settings();
    scrollTo(settings);
    tap(settings);
    wait("gameSettingsDialogNew");
    EXPECT_THAT(texts(), Contains(std::string(ownName(_code))));
    check("settings");

    tap(Language::gameSettingsMobile::changeBtn());
    const auto shown = texts();
    for (const auto& [code, name] : OWN_NAMES) EXPECT_THAT(shown, Contains(std::string(name))) << code;
    for (const auto* english : {"German", "French", "Russian"})
        EXPECT_THAT(shown, Not(Contains(HasSubstr(english)))) << english;
    check("language_list");
}

} // namespace
} // namespace qm::test
