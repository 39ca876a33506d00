/*
 * Drives the game's menu by taps, typed text and the back key, and compares what the screen shows
 * with what the client and the sandbox server hold. The fixture starts the game and opens the menu
 * before a test's body runs, so the bodies begin at a tile. State is set up on the server through
 * change(), and the results are read from the screen, the client's proxies, the desktop device or
 * server(). A second start(), or a change of language, restarts the game, and whatever is checked
 * afterwards must have outlived that.
 */
#include "game/core/app_settings.hpp"
#include "game/core/events/settings.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/common.hpp"
#include "game/language/language.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/runtime/desktop/desktop_device.hpp"
#include "sandbox/server/turn.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;

// The cast to a reference throws std::bad_cast if the scenario runs on another device, so a wrong
// setup ends the test here.
DesktopDevice& desktop() {
    return dynamic_cast<DesktopDevice&>(device());
}

class Menu : public Scenario, public WithParamInterface<PixelSize> {
protected:
    Menu() : Scenario({.size = GetParam()}) {}

    void SetUp() override {
        start();
        openMenu();
    }
    void openMenu() {
        tap("#menuButton");
        wait("menuDialog");
    }
    // The tile is scrolled to first, as it may lie beyond the part of the menu on show, more so on
    // the smaller screen.
    void choose(std::string_view tile) {
        scrollTo(tile);
        tap(tile);
    }
    // The width keeps the pictures of the two sizes apart: "menu" is saved as menu_768 and as
    // menu_1080.
    void look(std::string_view name) { saveShot(fmt::format("{}_{}", name, GetParam().width)); }
    void enterName(const std::string& name) {
        tap("#name");
        type(name);
        tap("Save");
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, Menu, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(Menu, HelpLiesOverItAndSupportOpensTheBrowser) {
    look("menu");
    choose("Support");
    EXPECT_THAT(desktop().openedAddresses, ElementsAre(AppSettings::MOBILE_CONTACT_URL));

    choose("How to play");
    look("faq");
    EXPECT_TRUE(sees("FAQ"));
    key("back");
    EXPECT_FALSE(isOpen("faqDialog"));
    EXPECT_TRUE(isOpen("menuDialog"));
}

TEST_P(Menu, ABuildingsTileOpensItOrOffersIt) {
    choose("Forge");
    EXPECT_TRUE(isOpen("buildingDialog"));
    // The forge's pages step back to the first page before the dialog closes.
    for (int presses = 0; presses < 4 && isOpen("buildingDialog"); ++presses) key("back");
    ASSERT_FALSE(isOpen("buildingDialog"));

    // The id is taken while the forge still stands; the change below removes that building from
    // the server's city, and the same tile must then lead to the shop.
    const int forge = GameUtils::getBuildingByType(0, BuildingData::TYPE_FORGE)->id;
    change([&](sandbox::Turn& turn) {
        std::erase_if(turn.city().buildings, [&](const sandbox::Building& building) { return building.id == forge; });
    });
    choose("Forge");
    tap("Yes");
    EXPECT_TRUE(isOpen("shopBuildingDialog"));
    EXPECT_TRUE(sees("Forge"));
}

TEST_P(Menu, MusicStaysOffAfterARestart) {
    choose("Settings");
    tap("#music");
    tap("#walkers");
    look("settings");
    EXPECT_TRUE(SoundData::musicMute);
    advance(1s);

    start();
    // The two switches that were tapped are off after the restart, and the sound effects, left
    // alone, are still on. The mute flag is the reverse of the music setting.
    EXPECT_FALSE(GameProxy::settings().soundMusic());
    EXPECT_FALSE(GameProxy::settings().walker());
    EXPECT_TRUE(GameProxy::settings().soundEffects());
    EXPECT_TRUE(SoundData::musicMute);
}

TEST_P(Menu, SettingsChangeOnlyWhatIsTouched) {
    Scope scope;
    int updates = 0;
    std::vector<bool> animations;
    listen(scope, ManagerStream::USER_SETTINGS_UPDATE, [&] { ++updates; });
    listen(scope, ManagerStream::USER_ANIMATION_UPDATE,
           [&](const AnimationSwitch& change) { animations.push_back(change.start); });
    choose("Settings");
    // Opening the page sets its switches to the stored values, which must not count as a change.
    EXPECT_EQ(updates, 0);

    tap("#animation");
    tap("#animation");
    // The animation is on at first, so the first tap reports false and the second true.
    EXPECT_THAT(animations, ElementsAre(false, true));
    tap("#sound");
    EXPECT_TRUE(SoundData::soundMute);
    EXPECT_FALSE(SoundData::musicMute);
    // Two taps on the animation and one on the sound make three updates: the animation sends the
    // general event as well as its own.
    EXPECT_EQ(updates, 3);
}

TEST_P(Menu, ChangesToRussian) {
    choose("Settings");
    tap("Change");
    look("languages");
    tap("#language_ru");
    look("language_notice");
    // The notice's button is looked up by the code of the language to come. The game then loads
    // the city anew, so the menu has to be opened again.
    tap(Language::byName("alertDialogDescription", "btnRefresh_ru"));
    waitForCity();

    openMenu();
    look("menu_ru");
    choose("Настройки");
    EXPECT_TRUE(sees("Русский"));
    look("settings_ru");
}

TEST_P(Menu, SpeaksEachOfferedLanguageAfterTheRestart) {
    struct Offered {
        std::string_view code, settings, change, languageLabel, noCrystals;
    };
    // As each language's own file words them; English, the first, is where the game starts and ends.
    const Offered languages[] = {
        {"en", "Settings", "Change", "Language", "crystals"},
        {"de", "Einstellungen", "Ändern", "Sprache", "Kristalle"},
        {"fr", "Paramètres", "Modifier", "Langue", "cristal"},
        {"ru", "Настройки", "Изменить", "Язык", "кристаллов"},
        {"en", "Settings", "Change", "Language", "crystals"},
    };
    choose(languages[0].settings);
    // Four changes in a row: en to de, de to fr, fr to ru, ru to en. A round begins on the
    // settings page of the language before it and leaves the next one's open.
    for (std::size_t index = 1; index < std::size(languages); ++index) {
        const Offered& was = languages[index - 1];
        const Offered& next = languages[index];
        const std::string code(next.code);
        // The page still speaks the old language here, so the button is found by the old word.
        tap(was.change);
        tap("#language_" + code);
        tap(Language::byName("alertDialogDescription", "btnRefresh_" + code));
        waitForCity();
        openMenu();
        EXPECT_TRUE(sees(next.settings)) << code;
        look("menu_" + code);
        choose(next.settings);
        EXPECT_TRUE(sees(next.languageLabel)) << code;
        look("settings_" + code);
        // Counted words follow the language's own rule: French counts nought as one.
        namespace Common = Language::common;
        EXPECT_EQ(StringUtils::numeral(0, Common::cristall(0), Common::cristall(1), Common::cristall(2)),
                  next.noCrystals);
    }
}

TEST_P(Menu, RefusesABadNameAndTakesAGoodOne) {
    choose("Change name");
    sent();
    EXPECT_TRUE(sees("Now: " + UserProxy::firstName()));
    // Three spaces count as no name: the dialog stays open with its hint, which goes at the first
    // letter typed.
    enterName("   ");
    EXPECT_TRUE(isOpen("renameUserDialog")) << "an empty name is asked for again";
    EXPECT_TRUE(sees("Type the new name first"));
    look("rename_empty");
    type("A");
    EXPECT_FALSE(sees("Type the new name first"));
    tap("Cancel");
    choose("Change name");
    enterName("Sir BASTARD!");
    EXPECT_TRUE(isOpen("alertDialog"));
    tap("Close");
    look("rename");
    // The client itself finds the forbidden word, despite the capitals and the exclamation mark,
    // so no rename reaches the server.
    EXPECT_THAT(sentNames(), Not(Contains("act.unm")));

    // Outer spaces are cut and inner runs become one, so "  Ada   Grey " is kept as "Ada Grey",
    // with nothing left of the refused name.
    enterName("  Ada   Grey ");
    EXPECT_FALSE(isOpen("renameUserDialog"));
    EXPECT_EQ(server().player().firstName, "Ada Grey");
    EXPECT_EQ(UserProxy::firstName(), "Ada Grey");

    choose("Rename city");
    look("rename_city");
    enterName("Llanfairpwllgwyngyll");
    // City names end at 15 letters: of the 20 typed, "Llanfairpwllgwy" remains.
    EXPECT_EQ(CityProxy::name(), "Llanfairpwllgwy");

    choose("Rename city");
    sent();
    enterName(CityProxy::name());
    EXPECT_FALSE(isOpen("renameCityDialog"));
    // Meanwhile the sample player's bonuses, ready from the start, end their countdowns, and the client asks for the
    // changes.
    EXPECT_THAT(sentNames(), Not(Contains("act.ctr")));
}

TEST_P(Menu, NewsAreReadAsTheyAreShown) {
    // With the read list emptied, the ids found below can come only from this visit.
    change([](sandbox::Turn& turn) { turn.player.newsRead.clear(); });
    choose("News");
    look("news");
    // The newest comes first; every slot of the strip holds a news item of its own, and none is empty.
    EXPECT_TRUE(sees("The Wheel of Fortune"));
    EXPECT_THAT(GameProxy::newsReadId(), ElementsAre(4));

    tap("#news_1");
    EXPECT_TRUE(sees("The forges are lit"));
    look("news_first");
    tap("#news_3");
    EXPECT_TRUE(sees("The weekly tournament"));
    // Item 4 was read by opening the page, 1 and 3 by their taps; the server has been told of all
    // three.
    EXPECT_THAT(server().player().newsRead, ElementsAre(1, 3, 4));

    key("back");
    EXPECT_TRUE(isOpen("menuDialog"));
}

TEST_P(Menu, LinksAndUnlinksTheAccount) {
    choose("Account");
    tap("#link"); // nobody signs in, so the switch comes back
    EXPECT_TRUE(sees("Not connected"));

    // From here on the desktop's sign-in has a user to return, so the same switch now links the
    // account.
    desktop().facebook().user = FacebookUser{"77", "Rowan Ashdown"};
    tap("#link");
    look("account");
    EXPECT_THAT(sentNames(), Contains("fbc.add").Times(1));
    EXPECT_THAT(texts(), IsSupersetOf({"Connected", "Rowan Ashdown"}));

    tap("#link");
    EXPECT_TRUE(sees("Not connected"));
    // Unlinking ends the sign-in session too, beyond changing the label.
    EXPECT_FALSE(desktop().facebook().isSessionOpen());
}

} // namespace
} // namespace qm::test
