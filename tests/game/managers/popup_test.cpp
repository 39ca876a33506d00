/*
 * Checks the short notices that the popup manager makes from server entries and from the client's
 * own events. An entry goes in as a pushed message or a dispatched object, the manager answers on
 * the message stream, and the fixture's listener gathers the result for the test to compare text,
 * icon, sound and duration. Many tests load a language first and then push, because the wording
 * comes from the language in force at that moment. The buildings and cities the user holds also
 * change the wording, so tests that loop over languages put that state back between passes.
 */
#include "game/managers/popup/popup_manager.hpp"

#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/item.hpp"
#include "game/core/events/popup.hpp"
#include "game/core/events/user.hpp"
#include "game/core/new_error.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/language/language.hpp"
#include "game/protocol/records/popup.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/material_data.hpp"
#include "game/rules/unit_data.hpp"
#include "support/harness/faults.hpp"
#include "support/managers/manager_test.hpp"
#include "support/rules/load_rules.hpp"
#include "support/sample_pack/sample_pack.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class PopupManagerTest : public ManagerTest {
protected:
    PopupManagerTest() {
        // The name has to be set before an entry is pushed; a later test looks for it in the text
        // to tell that city 1 was meant.
        city().name = "Thornwick";
        start<PopupManager>();
        listen(scope(), ManagerStream::POPUP_MESSAGE, [this](const PopupMessage& toast) { _toasts.push_back(toast); });
    }

    // The entries are bare JSON objects parted by commas, without the brackets around them.
    // Exchanging the list for an empty one means that a call returns just the toasts of its own
    // push.
    std::vector<PopupMessage> toasts(std::string_view entries) {
        push(fmt::format(R"({{"e":"pup.add","pup":[{}]}})", entries));
        return std::exchange(_toasts, {});
    }
    // Fit only for an entry that must show something: at(0) throws when no toast came, so silent
    // entries go through toasts() instead.
    PopupMessage toast(std::string_view entry) { return toasts(entry).at(0); }
    // Takes the path of notices that the client raises itself: the object is dispatched as a user
    // action and no server message is involved. It also throws if no toast follows.
    PopupMessage clientToast(PopupDataObject entry) {
        dispatch(UserActionStream::CLIENT_POPUP, std::make_shared<PopupDataObject>(std::move(entry)));
        return std::exchange(_toasts, {}).at(0);
    }

private:
    std::vector<PopupMessage> _toasts;
};

TEST_F(PopupManagerTest, EveryTypeIsWordedInFull) {
    // Takes whichever id comes first in the loaded rules, so the test is not tied to particular
    // records; an empty dictionary would break it.
    const auto firstId = [](const auto& records) { return records.begin()->first; };
    // One entry carries the fields for the whole range of types, so the loops below need to change
    // only the type and the won flag.
    Json entry = Json::parse(R"({"cid":1,"iid":114,"lid":12,"fn":"Bo","ln":"Ash","cn":"Fen","an":"Oaks","rol":2})");
    entry.set("bid", firstId(DictionaryInfo::buildings())).set("rid", firstId(DictionaryInfo::research()));
    entry.set("uni", firstId(DictionaryInfo::units())).set("eid", firstId(DictionaryInfo::baseGlobalEvent()));
    entry.set("gid", firstId(DictionaryInfo::marshal())).set("gt", firstId(DictionaryInfo::marshal()));
    entry.set("mid", firstId(DictionaryInfo::materials())).set("aid", firstId(DictionaryInfo::armors()));
    // Level 6 is needed for type 17, which shows nothing at level 5 and would fail the count of
    // one toast.
    build("tower", BuildingData::TYPE_RADAR, 6);

    for (const char* language : {"en", "ru", "de", "fr"}) {
        ASSERT_TRUE(Language::initialize(samplePack().read(fmt::format("settings/language/mobile-{}.json", language))));
        // Undoes the city(2) call that ends each inner pass. Within a language the pass with won
        // false therefore runs with city 2 absent, and the pass with won true runs with it
        // present.
        user().cities.erase(2);
        for (const bool won : {false, true}) {
            for (int type = 1; type <= PopupManager::USER_TASK_COMPLETE; ++type) {
                const auto shown = toasts(entry.set("pid", type).set("v", won).dump());
                // These numbers lie inside the range but have no toast: each must be reported and
                // show nothing, rather than give an empty message.
                if (contains(std::array{18, 21, 22, 29, 42}, type)) {
                    EXPECT_TRUE(reported(fmt::format("type not found - {}", type)));
                    EXPECT_THAT(shown, IsEmpty());
                    continue;
                }
                ASSERT_EQ(shown.size(), 1u) << type;
                // A brace left in the text or icon would be a placeholder that was not filled, and
                // a double space the gap around a word that came out empty.
                EXPECT_THAT(shown[0].text + shown[0].icon, AllOf(Not(HasSubstr("{")), Not(HasSubstr("  "))))
                    << language << " " << type;
                EXPECT_THAT(shown[0].text, AllOf(Not(testing::StartsWith(" ")), Not(testing::EndsWith(" "))))
                    << language << " " << type;
                EXPECT_NE(shown[0].text, "") << type;
                EXPECT_EQ(shown[0].showTime, type == PopupManager::BONUS_RECIEVE ? 6000 : 2000) << type;
            }
            city(2);
        }
    }
}

TEST_F(PopupManagerTest, TheTrainingToastHasNoBlankOfTheEmptyUnitWordAtEitherEnd) {
    const int unitId = DictionaryInfo::units().begin()->first;
    // The doubled braces are fmt's escape for literal ones; only the single pair after uni is
    // filled in.
    const std::string entry = fmt::format(R"({{"pid":4,"uni":{},"c":50,"cid":1}})", unitId);
    for (const auto& [language, shown] :
         std::initializer_list<std::pair<const char*, const char*>>{{"en", "Troops ready. {0}: 50"},
                                                                    {"ru", "Войска обучены. {0}: 50 ед."},
                                                                    {"de", "50 × „{0}“ ausgebildet"},
                                                                    {"fr", "Troupes prêtes. {0}\u00A0: 50"}}) {
        ASSERT_TRUE(Language::initialize(samplePack().read(fmt::format("settings/language/mobile-{}.json", language))));
        // Read after the language is loaded, so that the expected name is in the same language as
        // the toast.
        const std::string name = DictionaryInfo::units()[unitId]->name();
        // The pattern is chosen in the loop and not known at compile time, so fmt needs it wrapped
        // in runtime().
        EXPECT_EQ(toast(entry).text, fmt::format(fmt::runtime(shown), name)) << language;
        // Where the player has more cities than one, the toast names the city too.
        city(2);
        EXPECT_THAT(toast(entry).text, AllOf(Not(testing::StartsWith(" ")), Not(testing::EndsWith(" ")),
                                             Not(HasSubstr("  ")), HasSubstr("50")))
            << language;
        // The next language's exact comparison expects the wording without a city, so the second
        // city has to go again.
        user().cities.erase(2);
    }
}

TEST_F(PopupManagerTest, AFoundMaterialIsCountedInTheLanguagesPluralForm) {
    struct Case {
        const char* language;
        int count;
        const char* ending;
    };
    // The endings differ by language for the same number: 21 is plural in English but takes the
    // singular form in Russian, where 3 and 5 also differ from each other. The leading space keeps
    // the whole number in the match, so 21 could not pass as 1. The case of 1000 also covers the
    // grouping of digits.
    for (const Case& each : {Case{"en", 1, " 1 piece"}, Case{"en", 3, " 3 pieces"}, Case{"en", 21, " 21 pieces"},
                             Case{"ru", 1, " 1 штука"}, Case{"ru", 3, " 3 штуки"}, Case{"ru", 5, " 5 штук"},
                             Case{"ru", 21, " 21 штука"}, Case{"ru", 1000, " 1 000 штук"}}) {
        ASSERT_TRUE(
            Language::initialize(samplePack().read(fmt::format("settings/language/mobile-{}.json", each.language))));
        const std::string text = toast(fmt::format(R"({{"pid":54,"mid":1,"cid":2,"c":{}}})", each.count)).text;
        EXPECT_THAT(text, AllOf(HasSubstr(Language::craftDialog::captionChangeTypeOne(2)),
                                testing::EndsWith(each.ending), Not(HasSubstr("pcs")), Not(HasSubstr("{"))))
            << each.language << " " << each.count;
    }
}

TEST_F(PopupManagerTest, TheWatchtowerDecidesWhatAnAttackGivesAway) {
    const std::string_view onCity = R"({"pid":14,"cn":"Fen","fn":"Bo","ln":"Ash"})";
    const std::string_view onField = R"({"pid":17,"lid":5,"x":3,"y":-4})";
    // With no tower the attacker's name is held back, and its place in the sentence must close up
    // without a double space.
    EXPECT_THAT(toast(onCity).text, AllOf(Not(HasSubstr("Ash")), Not(HasSubstr("  "))));

    const auto tower = build("tower", BuildingData::TYPE_RADAR, 5);
    EXPECT_THAT(toast(onCity).text, HasSubstr("Bo Ash"));
    // Level 5 already gives the attacker's name for a city but still says nothing of an attack on
    // a field.
    EXPECT_THAT(toasts(onField), IsEmpty());
    // The level is changed on the building the city already holds, so the next push sees level 6
    // without another build.
    tower->level = 6;
    EXPECT_THAT(toast(onField).text, HasSubstr("(X: 3, Y: -4)"));
}

TEST_F(PopupManagerTest, AnAttackerWhoseNameTheWatchtowerWithholdsIsTheEnemy) {
    const std::string_view onCity = R"({"pid":14,"cn":"Fen","fn":"Bo","ln":"Ash"})";
    struct Case {
        const char* language;
        const char* unnamed;
        const char* named;
    };
    for (const auto& [language, unnamed, named] : {
             Case{"en", "To arms! The enemy is marching on Fen!", "To arms! The enemy Bo Ash is marching on Fen!"},
             Case{"ru", "К оружию! Враг идёт на город Fen!", "К оружию! Враг Bo Ash идёт на город Fen!"},
             Case{"de", "Zu den Waffen! Der Feind zieht gegen Fen!",
                  "Zu den Waffen! Der Feind Bo Ash zieht gegen Fen!"},
             Case{"fr", "Aux armes\u00a0! L'adversaire marche sur Fen\u00a0!",
                  "Aux armes\u00a0! L'adversaire Bo Ash marche sur Fen\u00a0!"},
         }) {
        ASSERT_TRUE(Language::initialize(samplePack().read(fmt::format("settings/language/mobile-{}.json", language))));
        // Removes the tower of the previous language's pass; otherwise the unnamed wording would
        // be tested only for the first language.
        city().listBuildings.clear();
        EXPECT_EQ(toast(onCity).text, unnamed) << language;
        // Level 2 is already enough for the name, well below the 6 that the field attack needs.
        build("tower", BuildingData::TYPE_RADAR, 2);
        EXPECT_EQ(toast(onCity).text, named) << language;
    }
}

TEST_F(PopupManagerTest, ACellOfTheMapTakesTheLanguagesColon) {
    build("tower", BuildingData::TYPE_RADAR, 6);
    // French puts a no-break space before the colon, so its coordinates differ from those of the
    // other three languages.
    for (const auto& [language, cell] :
         std::initializer_list<std::pair<const char*, const char*>>{{"en", "(X: 3, Y: -4)"},
                                                                    {"ru", "(X: 3, Y: -4)"},
                                                                    {"de", "(X: 3, Y: -4)"},
                                                                    {"fr", "(X\u00a0: 3, Y\u00a0: -4)"}}) {
        ASSERT_TRUE(Language::initialize(samplePack().read(fmt::format("settings/language/mobile-{}.json", language))));
        EXPECT_THAT(toast(R"({"pid":17,"lid":5,"x":3,"y":-4})").text, HasSubstr(cell)) << language;
    }
}

TEST_F(PopupManagerTest, ABadEntrySpoilsOnlyItself) {
    ExpectedFaults faults;
    NewError::debugMode = true;
    // Six entries give two toasts and three recorded faults. The last entry names city 1 and is
    // still shown, so a failure earlier in the list must not end the loop over it.
    const auto shown = toasts(R"({"pid":28},{"pid":1,"rid":9999},{"pid":8,"cid":4},{"pid":6,"iid":151},{"pid":500},
                                 {"pid":8,"cid":1})");
    EXPECT_EQ(faults.take().size(), 3u);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].soundId, "sharing_resources");
    EXPECT_THAT(shown[1].text, HasSubstr("Thornwick"));
    // Joining the two strings checks in one step that both are empty.
    EXPECT_EQ(shown[1].soundId + shown[1].icon, "");
}

TEST_F(PopupManagerTest, EachSkinOfferKeepsItsOwnItem) {
    std::vector<int> used;
    listen(scope(), UserActionStream::ITEMS_USE, [&](const ItemsUse& use) { used.push_back(use.id); });
    // Three offers give three toasts but only two open windows. Answering yes twice uses item 116
    // and then 115, so the later offer is answered first and each window must keep the id it was
    // opened with.
    EXPECT_EQ(toasts(R"({"pid":5,"iid":114},{"pid":5,"iid":115},{"pid":5,"iid":116})").size(), 3u);
    EXPECT_EQ(windows.openNames().size(), 2u);
    windows.press(&AlertDialogData::yes);
    windows.press(&AlertDialogData::yes);
    EXPECT_THAT(used, ElementsAre(116, 115));
}

TEST_F(PopupManagerTest, ALandmarkThatChangesHandsReloadsItsHex) {
    BusRecorder reloads(ManagerStream::RESET_ALLIANCE_MAP);
    EXPECT_EQ(toast(R"({"pid":43,"lid":12})").soundId, "world_wonder_captured");
    EXPECT_EQ(toast(R"({"pid":44,"lid":13})").soundId, "obelisk_failed_protection");
    EXPECT_EQ(toast(R"({"pid":48,"lid":13})").soundId, "obelisk_defended_protection");
    // Three landmark notices but two reloads: not every one of them may reload the map.
    EXPECT_EQ(reloads.take().size(), 2u);
}

TEST_F(PopupManagerTest, TheClientHasNoticesOfItsOwn) {
    BusRecorder stops(ManagerStream::ROULETTE_STOP);
    EXPECT_EQ(clientToast({.type = PopupManager::ROLETE_GIFTS}).showTime, 6000);
    EXPECT_EQ(stops.take().size(), 1u);

    const auto skin = DictionaryInfo::items()[115];
    // With no item id set the notice takes the sound for a cancelled skin; with one set, as in the
    // next check, it names the skin.
    EXPECT_EQ(clientToast({.type = PopupManager::CITY_SKIN_BOUGHT}).soundId, "building_skin_cancel");
    EXPECT_THAT(clientToast({.type = PopupManager::CITY_SKIN_BOUGHT, .itemId = skin->skinId}).text,
                HasSubstr(skin->name()));

    // Item 900 carries skin 77, so the two ids cannot be mixed up: the entry gives 77 and the icon
    // must be that of item 900. This shows that itemId holds a skin id here and is looked up
    // through the items' skinId.
    loadRules(R"({"items":[{"id":900,"skinId":77}]})");
    EXPECT_EQ(clientToast({.type = PopupManager::CITY_SKIN_BOUGHT, .itemId = 77}).icon,
              ItemData::getIconSourceById(900));

    // A default object has type 0, which no client notice uses, so it is reported.
    dispatch(UserActionStream::CLIENT_POPUP, std::make_shared<PopupDataObject>());
    EXPECT_TRUE(reported("client type not found - 0"));
}

} // namespace
} // namespace qm::test
