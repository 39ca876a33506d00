#include "game/language/alert_dialog_description.hpp"
#include "game/language/alliance_common.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/language/daily_quest_dialog.hpp"
#include "game/language/daily_quest_dialog_mobile.hpp"
#include "game/language/errors.hpp"
#include "game/language/global_event.hpp"
#include "game/language/legendary_items.hpp"
#include "game/language/location.hpp"
#include "game/language/rating_window.hpp"
#include "game/language/system_mail.hpp"
#include "game/language/system_mail_mobile.hpp"
#include "game/language/text_table.hpp"
#include "game/model/system_mail.hpp"
#include "game/rules/achievement_data.hpp"
#include "game/rules/codes/item_codes.hpp"
#include "sandbox/server/content.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/realm.hpp"
#include "sandbox/server/refusal.hpp"
#include "sandbox/server/rules.hpp"
#include "sandbox/server/sandbox_fixture.hpp"
#include "support/sample_pack/sample_pack.hpp"

#include <fmt/format.h>

#include <numeric>
#include <utility>

namespace qm::sandbox {
namespace {

using namespace testing;

using ListTextsTest = SandboxTest;

/// Whether the realm has a refusal of this code: the compiler names a value of the enumeration only when it has one.
template <Refusal CODE>
constexpr bool isRefusal() {
    const std::string_view signature = __PRETTY_FUNCTION__;
    return signature.substr(signature.find("CODE = ") + 7).front() != '(';
}

/// The codes of the realm's warnings, which the client words by their place after 1000.
template <int... OFFSETS>
std::vector<int> warnings(std::integer_sequence<int, OFFSETS...>) {
    std::vector<int> codes;
    ((isRefusal<static_cast<Refusal>(1001 + OFFSETS)>() ? codes.push_back(1001 + OFFSETS) : void()), ...);
    return codes;
}

/// A list of the text table and the name under which a failure reports it.
struct NamedList {
    const char* name;
    const Language::TextList& texts;
};

/// Every position of a list.
std::vector<int> positionsOf(const Language::TextList& list) {
    std::vector<int> positions(list.size());
    std::iota(positions.begin(), positions.end(), 0);
    return positions;
}

/// The whole numbers under `field` of each record of a list of the rules.
std::vector<int> valuesOf(const Json& records, std::string_view field) {
    std::vector<int> values;
    for (const Json& record : records.items()) values.push_back(record[field].toInt());
    return values;
}

// A list of the client's texts is read at a position that the realm sends: a location type, the kind of an event in
// its records and in the reports on its camp, a letter's subtype and the figures in it, a member's rank, a warning's
// code, a contest, a trophy, a material's class. Each position that the realm can send is worded in every language
// that the settings offer, or the player meets a blank and the log a missing text. Lists read at a record's id of the
// rules, such as a unit's or a building's name, are the rules' own check.
TEST_F(ListTextsTest, EachPositionOfAListThatTheRealmSendsIsWordedInEveryLanguage) {
    const Rules rules{Content(options.pack)};
    const std::vector<int> eventKinds = valuesOf(rules["globalEvents"], "type");
    ASSERT_THAT(eventKinds, Not(IsEmpty()));
    std::vector<int> locationTypes;
    for (int type = NOTHING; type <= OBELISK; ++type) locationTypes.push_back(type);
    std::vector<int> ranks;
    for (int rank = Alliance::LEADER; rank <= Alliance::SOLDIER; ++rank) ranks.push_back(rank);
    std::vector<int> warningPlaces;
    for (const int code : warnings(std::make_integer_sequence<int, 99>())) warningPlaces.push_back(code - 1000);
    ASSERT_THAT(warningPlaces, Contains(static_cast<int>(Refusal::NOT_ALLIED) - 1000));
    // The realm's letters: an alliance disbanded, a request accepted, a new leader, the prizes of a contest and of a
    // tournament, and a trophy, which the table words; and a request declined, an invitation and a dismissal, which
    // bring their own words under the table's caption.
    using model::SystemMail;
    const std::vector<int> wordedLetters{SystemMail::SUBTYPE_ALLIANCE_DELETE_BY_LEADER,
                                         SystemMail::SUBTYPE_ALLIANCE_JOIN_CONFIRM,
                                         SystemMail::SUBTYPE_ALLIANCE_CHANGE_LEADER,
                                         SystemMail::SUBTYPE_DAILY_QUEST_WINNER,
                                         SystemMail::SUBTYPE_RATING_WINNER,
                                         SystemMail::SUBTYPE_NEW_LEGENDARY};
    std::vector<int> letters = wordedLetters;
    letters.insert(letters.end(), {SystemMail::SUBTYPE_ALLIANCE_JOIN_DECLINE, SystemMail::SUBTYPE_REQUEST_BY_ALLIANCE,
                                   SystemMail::SUBTYPE_USER_DELETE_BY_LEADER});
    const std::vector<int> missions = valuesOf(rules["dailyQuests"], "id");
    const std::vector<int> tournaments = valuesOf(rules["ratingWinners"], "ratingType");
    const std::vector<int> contestKinds = valuesOf(rules["legendaryPlaceItems"], "type");
    std::map<int, std::vector<int>> contests;
    std::vector<int> trophies;
    for (const Json& kind : rules["legendaryPlaceItems"].items()) {
        for (const Json& contest : kind["subtypes"].items()) {
            contests[kind["type"].toInt()].push_back(contest["sid"].toInt());
            for (const int item : valuesOf(contest["places"], "item")) trophies.push_back(item);
        }
    }
    // The classes that the notices of an opened chest of materials and of a combining name.
    std::vector<int> materialClasses;
    for (const Json& item : rules["items"].items()) {
        if (item["type"].toInt() == ItemCodes::TYPE_CHEST && !item.has("chestItems"))
            materialClasses.push_back(item["subType"].toInt());
    }
    for (const Json& material : rules["materials"].items()) {
        for (const int grade : valuesOf(material["levels"], "cid")) materialClasses.push_back(grade);
    }
    for (const std::vector<int>* positions : std::initializer_list<const std::vector<int>*>{
             &missions, &tournaments, &contestKinds, &trophies, &materialClasses})
        ASSERT_THAT(*positions, Not(IsEmpty()));

        // Each group of lists is read at the positions after it; a list is named as its text table names it.
#define QM_LIST(path)                                                                                                  \
    NamedList {                                                                                                        \
        #path, Language::path                                                                                          \
    }
    const struct {
        std::vector<NamedList> lists;
        const std::vector<int>& positions;
    } groups[]{
        {{QM_LIST(location::name)}, locationTypes},
        {{QM_LIST(location::eventName), QM_LIST(battleReportDialog::oplotCrazies),
          QM_LIST(battleReportDialog::crazyOplot), QM_LIST(globalEvent::name), QM_LIST(globalEvent::shortName),
          QM_LIST(globalEvent::description), QM_LIST(globalEvent::moneyName), QM_LIST(globalEvent::moneyCaption),
          QM_LIST(globalEvent::captionShop), QM_LIST(globalEvent::labelToBtnGo),
          QM_LIST(alertDialogDescription::efirEventRecoursces)},
         eventKinds},
        {{QM_LIST(allianceCommon::rangList)}, ranks},
        {{QM_LIST(errors::warningList)}, warningPlaces},
        {{QM_LIST(systemMail::description)}, wordedLetters},
        {{QM_LIST(systemMailMobile::caption)}, letters},
        {{QM_LIST(dailyQuestDialog::missionName), QM_LIST(dailyQuestDialog::description),
          QM_LIST(dailyQuestDialogMobile::missionCaptions)},
         missions},
        {{QM_LIST(ratingWindow::listIds)}, tournaments},
        {{QM_LIST(systemMail::missionTypes)}, contestKinds},
        {{QM_LIST(legendaryItems::name)}, trophies},
        // The contests of each kind, named by the list of their kind.
        {{QM_LIST(globalEvent::shortName)}, contests[LegendaryPlaceData::GLOBAL_EVENT]},
        {{QM_LIST(dailyQuestDialog::missionName)}, contests[LegendaryPlaceData::DAILY_QUEST]},
        {{QM_LIST(ratingWindow::listIds)}, contests[LegendaryPlaceData::RATING_WEEK]},
        {{QM_LIST(craftDialog::captionChangeTypeOne)}, materialClasses},
    };
    // A report's caption and its lines, at every place that its kind, its result and its sides may choose.
    const NamedList reportLists[]{QM_LIST(battleReportDialog::playerSuccessAndFailedAction),
                                  QM_LIST(battleReportDialog::playerAttackAndSpy),
                                  QM_LIST(battleReportDialog::playerReinforcesActions)};
#undef QM_LIST
    const auto expectWorded = [](const NamedList& list, const std::vector<int>& positions, const char* language) {
        for (const int position : positions) {
            EXPECT_LT(position, list.texts.size()) << list.name << " " << language;
            EXPECT_THAT(list.texts(position), Not(IsEmpty())) << list.name << " " << position << " " << language;
        }
    };
    for (const char* language : {"en", "ru", "de", "fr"}) {
        ASSERT_TRUE(
            Language::initialize(test::samplePack().read(fmt::format("settings/language/mobile-{}.json", language))));
        for (const auto& group : groups) {
            for (const NamedList& list : group.lists) expectWorded(list, group.positions, language);
        }
        for (const NamedList& list : reportLists) expectWorded(list, positionsOf(list.texts), language);
        EXPECT_THAT(Language::missedKeys(), IsEmpty()) << language;
    }
    Language::reset();
}

} // namespace
} // namespace qm::sandbox
