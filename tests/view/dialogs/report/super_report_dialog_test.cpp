#include "game/core/buses.hpp"
#include "game/core/events/mail.hpp"
#include "game/model/report/battle_object.hpp"
#include "game/protocol/records/decode_context.hpp"
#include "platform/kit/scroll_container.hpp"
#include "platform/runtime/clock.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/dialogs/report/section/base_detail_section_slider.hpp"
#include "view/dialogs/report/section/super_report_recover_block.hpp"
#include "view/dialogs/report/section/super_report_ui.hpp"
#include "view/dialogs/report/section/users_info_section.hpp"
#include "view/dialogs/report/super_report_dialog.hpp"
#include "view/widgets/buttons.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using model::BattleObject;
using model::ReportSection;

constexpr int ME = 7;

/// Reports of the sample rules: the player Ada Reed of Highmoor, and Brand Orr of Ashford.
class ReportDialog : public DialogTest {
protected:
    explicit ReportDialog(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {
        user().profile.id = ME;
        user().profile.firstName = "Ada";
        user().profile.lastName = "Reed";
    }

    static Json side(int userId, const std::string& first, const std::string& last, int placeType,
                     const std::string& place, Json units, Json marshal = Json(), double wall = -1) {
        Json user = Json::object(
            {{"uid", userId},
             {"fn", first},
             {"ln", last},
             {"ul", 14},
             {"lcn", Json::object({{"lid", placeType}, {"ln", place}, {"lx", 120 + userId}, {"ly", -40}, {"lv", 6}})}});
        if (userId == 8) user.set("aln", Json::object({{"aid", 3}, {"t", "OWL"}, {"n", "Owls"}}));
        Json result = Json::object({{"unt", std::move(units)}, {"usr", user}, {"xp", 120}});
        if (!marshal.isNull()) result.set("gnr", marshal);
        if (wall >= 0) result.set("wl", wall);
        return result;
    }

    static Json units(std::initializer_list<std::array<int, 4>> list) {
        Json result = Json::array();
        for (const auto& [id, total, died, level] : list)
            result.push(Json::object({{"uid", id}, {"t", total}, {"d", died}, {"s", total - died}, {"l", level}}));
        return result;
    }

    static Json marshal(int id, int level, int xp) {
        return Json::object({{"gid", id}, {"gl", level}, {"gx", xp}, {"gxp", 10}, {"arm", Json::array()}});
    }

    std::shared_ptr<BattleObject> report(Json fields, bool alliance = false) {
        Json body = Json::object({{"mkk", "41"},
                                  {"gid", 1},
                                  {"tid", 3},
                                  {"c", static_cast<int>(unixTimeMs() / 1000) - 600},
                                  {"rnf", Json::array()}});
        for (const auto& [key, value] : fields.members()) body.set(key, value);
        MailDataObject data;
        data.parse(body, {});
        const auto mail = std::make_shared<model::BattleMail>(data);
        return std::make_shared<BattleObject>(mail, "You plundered Ashford, the city of Brand Orr (121; -40)", alliance,
                                              alliance);
    }

    std::shared_ptr<BattleObject> wonAttack() {
        return report(Json::object(
            {{"p", 1},
             {"rid", 1},
             {"gp", 37},
             {"rss",
              Json::array().push(Json::object({{"rid", 1}, {"v", 1200}})).push(Json::object({{"rid", 4}, {"v", 300}}))},
             {"atc",
              side(ME, "Ada", "Reed", 3, "Highmoor", units({{1, 120, 9, 6}, {4, 30, 1, 5}}), marshal(1, 6, 150))},
             {"def", side(8, "Brand", "Orr", 3, "Ashford", units({{1, 60, 60, 3}, {6, 20, 20, 3}}), Json(), 12)}}));
    }

    SuperReportUI& body(SuperReportDialog& dialog) { return *dialog.body(); }
};

TEST_F(ReportDialog, AWonAttackStacksItsSectionsAndUnfoldsTheMarches) {
    const auto dialog = open<SuperReportDialog>(Panels::SUPER_REPORT_DIALOG, {.battleObject = wonAttack()});
    ASSERT_TRUE(dialog);
    EXPECT_THAT(body(*dialog).added(),
                ElementsAre(ReportSection::INFO, ReportSection::USERS, ReportSection::TROPHY,
                            ReportSection::TOTAL_BATTLE, ReportSection::DETAIL_BATTLE, ReportSection::FOOTER));
    EXPECT_TRUE(shows("Brand Orr"));
    saveScreenshot("report_won_attack");

    auto* slider = static_cast<BaseDetailSectionSlider*>(body(*dialog).section(ReportSection::DETAIL_BATTLE));
    auto* footer = body(*dialog).section(ReportSection::FOOTER);
    const double footerY = footer->y();
    drag({384, 800}, {384, 300}, 6, 3);
    tap(slider->toggle());
    runFrames(20);
    EXPECT_TRUE(slider->expanded());
    EXPECT_GT(footer->y(), footerY + 200);
    saveScreenshot("report_won_attack_details");
    body(*dialog).scroll()->scrollToEnd();
    runFrames(3);
    saveScreenshot("report_won_attack_marches");
    body(*dialog).scroll()->setVerticalScrollPosition(footerY - 400);
    runFrames(3);
    tap(slider->toggle());
    runFrames(20);
    EXPECT_FALSE(slider->expanded());
    EXPECT_EQ(slider->sectionContent(), nullptr);
    EXPECT_DOUBLE_EQ(footer->y(), footerY);
}

TEST_F(ReportDialog, AnAllianceReportHasNoPagingDeletingOrFooter) {
    const auto dialog = open<SuperReportDialog>(
        Panels::SUPER_REPORT_DIALOG,
        {.battleObject = report(Json::object({{"p", 1},
                                              {"rid", 2},
                                              {"atc", side(8, "Brand", "Orr", 3, "Ashford", units({{1, 10, 10, 1}}))},
                                              {"def", side(9, "Cato", "Vey", 3, "Dunmere", units({{1, 5, 1, 1}}))}}),
                                true),
         .hideButtons = true});
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(body(*dialog).section(ReportSection::FOOTER));
    EXPECT_FALSE(body(*dialog).child("reportNext"));
    EXPECT_FALSE(body(*dialog).child<BackButton>("reportDelete")->isEnabled());
}

TEST_F(ReportDialog, PagingAsksTheListForTheNeighbour) {
    std::vector<MailLeaf> asked;
    Scope scope;
    listen(scope, ManagerStream::MAIL_LEAF, [&](const MailLeaf& leaf) { asked.push_back(leaf); });
    const auto dialog =
        open<SuperReportDialog>(Panels::SUPER_REPORT_DIALOG, {.battleObject = wonAttack(), .prevDisable = true});
    ASSERT_TRUE(dialog);
    tap(centerOf(body(*dialog).child("reportPrevious").get())); // disabled: nothing
    tap(body(*dialog).child("reportNext").get());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].key, "41");
    EXPECT_EQ(asked[0].direction, 1);
}

class TallReportDialog : public ReportDialog {
protected:
    TallReportDialog() : ReportDialog({1080, 1920}) {}
};

TEST_F(TallReportDialog, AWonAttackLooksRightOnATallScreen) {
    const auto dialog = open<SuperReportDialog>(Panels::SUPER_REPORT_DIALOG, {.battleObject = wonAttack()});
    ASSERT_TRUE(dialog);
    auto* slider = static_cast<BaseDetailSectionSlider*>(body(*dialog).section(ReportSection::DETAIL_BATTLE));
    tap(slider->toggle());
    runFrames(20);
    saveScreenshot("report_won_attack_tall");
}

} // namespace
} // namespace qm::test
