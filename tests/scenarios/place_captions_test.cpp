#include "game/language/battle_report_dialog.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/location.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/language/mail_short.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "platform/base/text.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/alliances.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/refusal.hpp"
#include "support/scenario/language_screens.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Site;

constexpr int SWORDSMAN = 1;

/// "ru_640".
std::string languageAndWidth(const TestParamInfo<std::tuple<std::string, PixelSize>>& info) {
    return fmt::format("{}_{}", std::get<0>(info.param), std::get<1>(info.param).width);
}

/// The veteran names the places of the map where his troops go and fight: an outlaw camp and a wonder in the
/// command centre's list of marches, a held wonder and a stranger's city in the attack's title, and a wonder in the
/// mails of his joint attacks.
class PlaceCaptions : public LanguageScreens, public WithParamInterface<std::tuple<std::string, PixelSize>> {
protected:
    PlaceCaptions()
        : LanguageScreens({
              .prepare = [code = std::get<0>(GetParam())](
                             sandbox::Turn& turn) { turn.player.settings = fmt::format(R"({{"ln": "{}"}})", code); },
              .size = std::get<1>(GetParam()),
              .language = std::get<0>(GetParam()),
          }) {}

    int me() { return server().player().id; }

    /// A wonder that an alliance holds which is neither his nor a friend's, else any wonder.
    Site aWonder() {
        const auto* own = sandbox::allianceOf(server().realm(), me());
        std::optional<Site> any;
        for (const auto& landmark : sandbox::realmPlan().landmarks) {
            if (landmark.type != sandbox::WONDER) continue;
            if (!any) any = landmark.site;
            const int holder = sandbox::landAt(server().realm(), landmark.site).alliance;
            if (holder != 0 && (!own || (holder != own->id && !own->friends.contains(holder)))) return landmark.site;
        }
        return any.value_or(Site{});
    }

    /// A city of a player of no alliance of his or its friends'.
    Site aStrangersCity() {
        const auto* own = sandbox::allianceOf(server().realm(), me());
        for (const auto& [id, player] : server().realm().players) {
            if (id == me()) continue;
            const auto* theirs = sandbox::allianceOf(server().realm(), id);
            if (own && theirs && (theirs->id == own->id || own->friends.contains(theirs->id))) continue;
            for (const auto& [cityId, city] : player.cities) return Site{city.x, city.y};
        }
        return Site{};
    }

    /// Drags the frontmost list up, as a player reads on, until a text holds the words.
    bool readOnUntilShown(std::string_view words) {
        const auto shown = [&] {
            return std::ranges::any_of(texts(), [&](const std::string& text) { return text.find(words) != text.npos; });
        };
        const double x = std::get<1>(GetParam()).width / 2.0, height = std::get<1>(GetParam()).height;
        for (int page = 0; page < 8 && !shown(); ++page) {
            drag({x, height * 0.6}, {x, height * 0.35});
            settle();
        }
        return shown();
    }

    /// The place's pop-up, found through the world map's search as a player finds a far place.
    void openPlace(Site site, std::string_view panel) {
        tap("#worldButton");
        wait("worldPanel");
        settle();
        openFarCell(site, panel);
    }

    /// The attack page that the place's pop-up opens, with its title above the marshals.
    void checkAttackTitle(Site site, std::string_view panel, const std::string& where) {
        openPlace(site, panel);
        tap(Language::locationViewDialog::attackBtn());
        wait("attackDialog");
        settle();
        checkJoined(where);
        leaveWorld(panel);
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, PlaceCaptions,
                         Combine(Values("en", "ru", "de", "fr"), Values(PixelSize{640, 1136}, PixelSize{768, 1024})),
                         languageAndWidth);

TEST_P(PlaceCaptions, TheMarchesTheAttackTitleAndTheJointMailsNameEachPlaceAsTheLanguageWritesIt) {
    start();
    _hud = sandbox::Screen::panels().size();
    const Site camp = server().player().campSite;
    const Site wonder = aWonder();

    // On the way to the camp and to the wonder, with the level of each beside its name.
    change([&](sandbox::Turn& turn) {
        turn.city().units[SWORDSMAN] += 40;
        for (const Site site : {camp, wonder}) {
            try {
                sandbox::startMarch(turn, {.type = sandbox::ATTACK, .target = site, .units = {{SWORDSMAN, 10}}});
            } catch (const sandbox::Refused& refusal) {
                ADD_FAILURE() << "the march on " << site.x << "," << site.y << " refused: " << int(refusal.reason);
            }
        }
    });
    settle();
    tap(fmt::format("@{}", BuildingCodes::TYPE_COMMAND_CENTER));
    wait("buildingDialog");
    tap(Language::buildingDialog::onWayTab());
    settle();
    // His squad that stands at a wonder, and his march on another, head the list; the march on the camp follows.
    EXPECT_TRUE(readOnUntilShown(Language::location::name(sandbox::WONDER))) << "the wonder";
    checkJoined("marches_wonder");
    EXPECT_TRUE(readOnUntilShown(Language::location::name(sandbox::CAMP))) << "the camp";
    checkJoined("marches_camp");
    closeAll();

    // Its holders' truce is over: it may be attacked.
    change([&](sandbox::Turn& turn) {
        const auto held = turn.realm.world.changes.find(sandbox::cellKey(wonder));
        if (held == turn.realm.world.changes.end()) return;
        for (int hour = 0;
             hour < 48 && sandbox::termOf(turn.rules, held->second, turn.now()).state != sandbox::CAPTURED; ++hour)
            held->second.since -= sandbox::HOUR;
    });
    checkAttackTitle(wonder, "wonderLocationDialog", "attack_title_wonder");
    checkAttackTitle(aStrangersCity(), "otherCityDialog", "attack_title_city");

    // His joint attack on a wonder, in the mails: the report's heading names the place with its level.
    openPage("#mailButton", "mailDialog", "Reports");
    settle();
    scrollTo(Language::mailShort::coopAttackSuccess());
    tap(Language::mailShort::coopAttackSuccess());
    wait("superReportDialog");
    settle();
    checkJoined("joint_report");
    const std::string joint = Language::battleReportDialog::playerSuccessAndFailedAction(34);
    const std::string firstWord = joint.substr(0, joint.find(' '));
    const std::string wonderName = Language::location::name(sandbox::WONDER);
    EXPECT_TRUE(std::ranges::any_of(
        texts(),
        [&](const std::string& text) { return text.starts_with(firstWord) && text.find(wonderName) != text.npos; }))
        << firstWord << " … " << wonderName;
    closeAll();
}

TEST_P(PlaceCaptions, TheMapsCellReadsWithTheLanguagesColonAndSemicolon) {
    start();
    _hud = sandbox::Screen::panels().size();
    // At the foot of the map, "X : 52 ; Y : 50" in French, with a no-break space before each sign.
    tap("#worldButton");
    wait("worldPanel");
    settle();
    check("world_coordinates");
}

} // namespace
} // namespace qm::test
