#include "game/core/panel_manager.hpp"
#include "game/model/user_proxy.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/turn.hpp"
#include "support/scenario/scenario.hpp"
#include "view/dialogs/mail/base_mail_tab.hpp"
#include "view/dialogs/mail/mail_dialog.hpp"
#include "view/hud/bottom_bars.hpp"
#include "view/windows/base_dialog_tab.hpp"

#include <fmt/format.h>
#include <regex>

namespace qm::test {
namespace {

using namespace testing;

class Mail : public Scenario, public WithParamInterface<PixelSize> {
protected:
    Mail() : Scenario({.prepare = lettersAlone, .size = GetParam()}) {}

    /// The veteran's two plain letters, with no conversation, contact or blocked player beside them.
    static void lettersAlone(sandbox::Turn& turn) {
        auto& player = turn.player;
        std::erase_if(player.letters, [](const sandbox::Letter& letter) { return letter.subtype != 1; });
        std::erase_if(turn.realm.conversations, [&](const sandbox::Conversation& each) {
            return each.first == player.id || each.second == player.id;
        });
        player.contacts.clear();
        player.blocked.clear();
    }

    void SetUp() override {
        start();
        tap("#mailButton");
        wait("mailDialog");
    }
    void look(std::string_view name) { saveShot(fmt::format("mail_{}_{}", name, GetParam().width)); }
    int unreadLetters() {
        return static_cast<int>(std::ranges::count_if(server().player().letters, &sandbox::Letter::unread));
    }
    /// The requests of that name sent since the last look, each as "group: keys".
    std::vector<std::string> sentOf(std::string_view name) {
        std::vector<std::string> found;
        for (const Json& request : sent()) {
            if (request["e"].text() != name) continue;
            std::vector<std::string> keys;
            for (const Json& key : request["k"].items()) keys.push_back(key.text());
            found.push_back(fmt::format("{}: {}", request["gid"].toInt(), fmt::join(keys, ",")));
        }
        return found;
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, Mail, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(Mail, TheBadgeCountsTheUnreadLetterAndReadingItLowersItOnTheServer) {
    look("entries");
    ASSERT_EQ(unreadLetters(), 1);
    EXPECT_TRUE(sees("1"));
    tap("System");
    look("system");
    tap("The harvest is in");
    wait("mailIncomingDialog");
    look("letter");
    EXPECT_TRUE(sees("The granaries of Highmoor are full"));
    EXPECT_EQ(unreadLetters(), 0);

    key("back");
    EXPECT_FALSE(isOpen("mailIncomingDialog"));
    tap("#backButton");
    EXPECT_FALSE(sees("1"));
}

TEST_P(Mail, EditModeSelectsAllAndDeletesTheLettersOnTheServer) {
    tap("System");
    tap("Edit");
    tap("Select all");
    look("edit");
    sent();
    tap("Delete");
    EXPECT_THAT(sentOf("act.mld"), SizeIs(1));
    EXPECT_TRUE(server().player().letters.empty());
    EXPECT_TRUE(sees("No letters here"));
    look("system_empty");
}

TEST_P(Mail, LeafsBetweenLettersAndDeletesOneAfterAsking) {
    tap("System");
    // The newest letter stands first, so the welcome is the last row.
    tap("Welcome to Quillmoor");
    wait("mailIncomingDialog");
    tap("#previous");
    EXPECT_TRUE(sees("The granaries of Highmoor are full"));
    tap("#remove");
    wait("alertDialog");
    tap("Yes");
    EXPECT_EQ(server().player().letters.size(), 1u);
    EXPECT_FALSE(isOpen("mailIncomingDialog"));
}

TEST_P(Mail, EmptyPagesShowTheirPlugs) {
    for (const char* page : {"Reports", "Personal", "Contacts", "Blocked"}) {
        tap(page);
        look(fmt::format("empty_{}", page));
        tap("#backButton");
        EXPECT_TRUE(sees("Reports"));
    }
}

/// The veteran's whole mailbox: letters of the game, of his alliance and of a contest, written days apart.
class Letters : public Scenario, public WithParamInterface<PixelSize> {
protected:
    Letters() : Scenario({.size = GetParam()}) {}
};

INSTANTIATE_TEST_SUITE_P(Screens, Letters, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

// The system page lists by key, largest first; the server's keys grow with the letters' time, so the newest is first.
TEST_P(Letters, TheSystemPageListsTheLettersNewestFirst) {
    start();
    tap("#mailButton");
    wait("mailDialog");
    tap("System");
    saveShot(fmt::format("mail_system_dates_{}", GetParam().width));
    auto byTime = server().player().letters;
    ASSERT_GE(byTime.size(), 4u);
    std::ranges::stable_sort(byTime, std::greater{}, &sandbox::Letter::sent);
    std::vector<std::string> newestFirst;
    for (const auto& letter : byTime) newestFirst.push_back(letter.key);

    const auto* page = dynamic_cast<BaseMailTab*>(
        dynamic_cast<BaseDialogTab&>(*PanelManager::getPanel("mailDialog").at(0)).currentPage());
    ASSERT_TRUE(page && page->list());
    std::vector<std::string> rows;
    for (const auto& row : page->list()->itemsList()) rows.push_back(row->mail()->key);
    EXPECT_EQ(rows, newestFirst);

    // And so the dates read on the screen, from the top.
    // A row's date is the language's ("01/06/2025" here), wherever its time stands beside it.
    static const std::regex written(R"((\d{2})[./](\d{2})[./](\d{4}))");
    std::vector<std::pair<double, std::string>> dates;
    for (const auto& text : sandbox::Screen::texts()) {
        if (std::smatch date; std::regex_search(text.text, date, written))
            dates.emplace_back(text.area.y, date[3].str() + date[2].str() + date[1].str());
    }
    std::ranges::sort(dates);
    ASSERT_GE(dates.size(), 4u);
    for (std::size_t row = 1; row < dates.size(); ++row)
        EXPECT_GE(dates[row - 1].second, dates[row].second) << dates[row].second; // year, month, day
}

class ManyMails : public Scenario {
protected:
    /// The HUD's count and the dialog's three, as they stand.
    std::vector<int> counts() {
        std::vector<int> shown;
        for (auto* panel : PanelManager::getPanel("bottomPanel"))
            if (auto* bar = dynamic_cast<BottomBar*>(panel)) shown.push_back(bar->unreadShown());
        for (auto* panel : PanelManager::getPanel("mailDialog")) {
            if (auto* dialog = dynamic_cast<MailDialog*>(panel)) {
                const auto amounts = dialog->counterAmounts();
                shown.insert(shown.end(), amounts.begin(), amounts.end());
            }
        }
        return shown;
    }
    /// Every third a read one.
    static Json head(int number) {
        return Json::object({{"mkk", fmt::format("c{}", number)},
                             {"gid", 3},
                             {"tid", 2},
                             {"u", number % 3 != 0},
                             {"usr", Json::object({{"uid", 5000 + number}, {"fn", "Osric"}})}});
    }
    static Json report(int number) {
        return Json::object(
            {{"mkk", fmt::format("{}", 9000 + number)}, {"gid", 1}, {"tid", 3}, {"p", 1}, {"u", number % 2 == 0}});
    }
};

// A server's message of more conversations and reports than the box keeps leaves the HUD's and the dialog's counts as
// a message for each would have left them, and so does marking them read in one message or one by one.
TEST_F(ManyMails, OneMessageCountsAsAMessageForEach) {
    constexpr int MANY = 1200;
    start();
    tap("#mailButton");
    wait("mailDialog");
    const auto both = [&](const std::function<Json(int)>& mail, const char* command, const char* field) {
        Json all = Json::array();
        Json each = Json::array();
        for (int number = 0; number < MANY; ++number) {
            all.push(mail(number));
            each.push(Json::object({{"e", command}, {field, Json::array({mail(number)})}}));
        }
        return std::pair(Json::object({{"e", command}, {field, all}}), each);
    };
    const auto [heads, headByHead] = both(head, "prv.add", "prv");
    const auto [reports, reportByReport] = both(report, "mal.add", "mal");
    const auto [readHeads, readHeadByHead] = both(
        [](int number) {
            return Json::object({{"mkk", fmt::format("c{}", number)}});
        },
        "prv.upd", "mal");

    std::vector<std::vector<int>> together, single;
    for (auto* seen : {&together, &single}) {
        const bool inOne = seen == &together;
        // From an empty box, since the first turn's reports push the veteran's mails out.
        for (int group = 1; group <= 4; ++group) push(Json::object({{"e", "mal.rmg"}, {"gid", group}}));
        for (const auto& [whole, parts] :
             {std::pair(heads, headByHead), std::pair(reports, reportByReport), std::pair(readHeads, readHeadByHead)}) {
            push(inOne ? whole : parts);
            seen->push_back(counts());
        }
    }
    EXPECT_EQ(together, single);
    ASSERT_EQ(together.size(), 3u);
    EXPECT_EQ(together[0].size(), 4u) << "the HUD and the dialog's three";
    EXPECT_GT(together[1][1], 0) << "the reports are counted";
}

} // namespace
} // namespace qm::test
