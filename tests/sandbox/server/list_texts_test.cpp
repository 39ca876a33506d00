#include "game/language/battle_report_dialog.hpp"
#include "game/language/global_event.hpp"
#include "game/language/location.hpp"
#include "game/language/text_table.hpp"
#include "sandbox/server/content.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/rules.hpp"
#include "sandbox/server/sandbox_fixture.hpp"
#include "support/sample_pack/sample_pack.hpp"

#include <fmt/format.h>

namespace qm::sandbox {
namespace {

using namespace testing;

using ListTextsTest = SandboxTest;

// A list of the client's texts is read at a position that the realm sends: a location type, or the kind of an event
// in its records and in the reports on its camp. Each position that the realm can send is worded in every language
// that the settings offer, or the player meets a blank and the log a missing text.
TEST_F(ListTextsTest, EachPositionOfAListThatTheRealmSendsIsWordedInEveryLanguage) {
    const Rules rules{Content(options.pack)};
    std::vector<int> eventKinds;
    for (const Json& event : rules["globalEvents"].items()) eventKinds.push_back(event["type"].toInt());
    ASSERT_THAT(eventKinds, Not(IsEmpty()));
    std::vector<int> locationTypes;
    for (int type = NOTHING; type <= OBELISK; ++type) locationTypes.push_back(type);

    const struct {
        const char* list;
        const Language::TextList& texts;
        const std::vector<int>& positions;
    } lists[]{
        {"location.name", Language::location::name, locationTypes},
        {"location.eventName", Language::location::eventName, eventKinds},
        {"battleReportDialog.oplotCrazies", Language::battleReportDialog::oplotCrazies, eventKinds},
        {"battleReportDialog.crazyOplot", Language::battleReportDialog::crazyOplot, eventKinds},
        {"globalEvent.name", Language::globalEvent::name, eventKinds},
        {"globalEvent.shortName", Language::globalEvent::shortName, eventKinds},
        {"globalEvent.description", Language::globalEvent::description, eventKinds},
        {"globalEvent.moneyName", Language::globalEvent::moneyName, eventKinds},
        {"globalEvent.moneyCaption", Language::globalEvent::moneyCaption, eventKinds},
        {"globalEvent.captionShop", Language::globalEvent::captionShop, eventKinds},
        {"globalEvent.labelToBtnGo", Language::globalEvent::labelToBtnGo, eventKinds},
    };
    for (const char* language : {"en", "ru", "de", "fr"}) {
        ASSERT_TRUE(
            Language::initialize(test::samplePack().read(fmt::format("settings/language/mobile-{}.json", language))));
        for (const auto& each : lists) {
            for (const int position : each.positions) {
                EXPECT_LT(position, each.texts.size()) << each.list << " " << language;
                EXPECT_THAT(each.texts(position), Not(IsEmpty())) << each.list << " " << position << " " << language;
            }
        }
        EXPECT_THAT(Language::missedKeys(), IsEmpty()) << language;
    }
    Language::reset();
}

} // namespace
} // namespace qm::sandbox
