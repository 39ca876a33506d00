/*
 * Checks how mails and contacts are chosen, ordered and shown in their lists. The first cases call
 * the plain functions that read a key, filter mails by type and match contacts by name. The later
 * ones open the real mail dialog on a user with mails in his list, feed it through the manager
 * stream and run frames before they look at the rows or at the arrow that a quest lesson asks for.
 */
#include "game/core/buses.hpp"
#include "game/core/events/mail.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/panels/mail.hpp"
#include "game/core/panels/quest.hpp"
#include "game/protocol/records/mail.hpp"
#include "support/dialog/dialog_test.hpp"
#include "support/managers/manager_test.hpp"
#include "view/components/quest_help_dialogs.hpp"
#include "view/dialogs/mail/base_mail_tab.hpp"
#include "view/dialogs/mail/mail_dialog.hpp"
#include "view/dialogs/mail/mail_tabs.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using MailLists = ViewTest;
using MailBox = DialogTest;

// Subtype is the same for all mails built here and the remaining fields keep their defaults, so
// tests tell mails apart by key, group and type.
std::shared_ptr<model::Mail> mail(std::string key, int group, int type) {
    MailDataObject data;
    data.key = std::move(key);
    data.groupId = group;
    data.type = type;
    data.subtype = 1;
    return model::Mail::create(data);
}

TEST(MailKeys, ReadAsThirtyTwoBitNumbers) {
    struct Case {
        const char* key;
        int number;
    };
    // 4294967297 is 2^32 + 1, so keeping the low 32 bits leaves 1. A key that starts with a letter
    // reads as 0 even when digits follow.
    const Case cases[] = {{"17", 17}, {"0", 0}, {"k12", 0}, {"", 0}, {"-3", -3}, {"4294967297", 1}};
    for (const auto& [key, number] : cases) EXPECT_EQ(mailKeyNumber(key), number) << key;
}

TEST_F(MailLists, APageListsItsTypesLargestKeyFirstAndKeepsEqualKeysInOrder) {
    // Compared as text in falling order, "9" would come before "10"; the expected 10, 9, 2 needs
    // keys compared as numbers. The mail of type 5 belongs to neither list and must drop out,
    // although its key is the largest.
    const SharedList<model::Mail> mails{mail("9", 4, 1), mail("10", 4, 1), mail("10", 1, 3),
                                        mail("2", 4, 1), mail("10", 2, 4), mail("11", 2, 5)};
    std::vector<std::string> system;
    for (const auto& each : mailsOfTypes(mails, MailTypes::SYSTEM)) system.push_back(each->key);
    EXPECT_THAT(system, ElementsAre("10", "9", "2"));

    // The same key in two groups is two mails, in the model's order.
    std::vector<int> battleGroups;
    for (const auto& each : mailsOfTypes(mails, MailTypes::BATTLE)) battleGroups.push_back(each->groupId);
    EXPECT_THAT(battleGroups, ElementsAre(1, 2));
}

TEST(ContactSearch, FindsPartsOfNamesWhateverTheirCaseAndSortsByName) {
    const auto contact = [](std::string name) {
        return std::make_shared<model::ContactInfo>(model::ContactInfo{.key = name, .name = name});
    };
    // In plain byte order "bob" would land after "Ivan", so the sort has to ignore case. The
    // Cyrillic name, searched in lower case further down, shows that folding reaches beyond ASCII.
    const SharedList<model::ContactInfo> all{contact("Carl"), contact("bob"), contact("Ivan"), contact("Anna"),
                                             contact("ДАНИЛ")};
    const auto names = [](const SharedList<model::ContactInfo>& contacts) {
        std::vector<std::string> found;
        for (const auto& each : contacts) found.push_back(each->name);
        return found;
    };
    EXPECT_THAT(names(ContactTab::matching(all, "")), ElementsAre("Anna", "bob", "Carl", "Ivan", "ДАНИЛ"));
    // The part may stand anywhere: it opens "Anna" and closes "Ivan".
    EXPECT_THAT(names(ContactTab::matching(all, "AN")), ElementsAre("Anna", "Ivan"));
    EXPECT_THAT(names(ContactTab::matching(all, "дан")), ElementsAre("ДАНИЛ"));
    EXPECT_THAT(names(ContactTab::matching(all, "zz")), IsEmpty());
}

TEST_F(MailBox, AMailThatArrivesWhileItIsOpenIsTheFirstRowOfThePageOfItsGroupWhateverItsType) {
    user().listMail = {mail("20", 1, 3), mail("21", 4, 1)};
    const auto dialog = open<MailDialog>(Panels::MAIL_DIALOG);
    ASSERT_TRUE(dialog);
    // Each page as the player leaves it for the next: built, and hidden.
    for (const int page : {BaseMailTab::TYPE_BATTLE, BaseMailTab::TYPE_SYSTEM, -1}) {
        dialog->applyTab(page);
        runFrames(2);
    }
    // Gives an empty string for a page without a list or rows, so that a missing row fails the
    // comparison with a readable value instead of dereferencing nothing.
    const auto firstRow = [&](int page) {
        const auto* list = dynamic_cast<BaseMailTab&>(*dialog->pageAt(page)).list();
        return list && !list->itemsList().empty() ? list->itemsList().front()->mail()->key : std::string();
    };
    ASSERT_EQ(firstRow(BaseMailTab::TYPE_BATTLE), "20");
    ASSERT_EQ(firstRow(BaseMailTab::TYPE_SYSTEM), "21");
    struct Case {
        const char* key;
        int group;
        int type;
        const char* battleFirst;
        const char* systemFirst;
    };
    // The cases share one dialog and build on each other, so their order matters: 31 stays first
    // among the reports while 32 and 33 arrive.
    const Case cases[] = {
        {"30", 1, 5, "30", "21"}, // a type that no page lists, in a group of the reports
        {"31", 2, 5, "31", "21"}, // and in the other
        {"32", 4, 1, "31", "32"},
        {"33", 3, 2, "31", "32"}, // a conversation's group is neither's
    };
    for (const auto& [key, group, type, battleFirst, systemFirst] : cases) {
        auto arrived = mail(key, group, type);
        // The model's list gets the mail before the event goes out, so a page that reads the list
        // on the event finds it there.
        user().listMail.push_back(arrived);
        dispatch(ManagerStream::USER_MAIL_ADD, {arrived});
        runFrames(1);
        EXPECT_EQ(firstRow(BaseMailTab::TYPE_BATTLE), battleFirst) << key;
        EXPECT_EQ(firstRow(BaseMailTab::TYPE_SYSTEM), systemFirst) << key;
    }
}

TEST_F(MailBox, TheMailLessonPointsAtTheReportsFromAboveRight) {
    const auto guide = make<FakeQuestHelp>();
    guide->questType = 2;
    game().questHelp = guide;
    registerPanel<QuestWindowHelpDialog>(Panels::QUEST_WINDOW_HELP_DIALOG);
    Scope scope;
    std::vector<QuestArrow> arrows;
    // Listening starts before the dialog opens, because the arrow is sent while it opens.
    listen(scope, ManagerStream::QUEST_DIALOG_ADD_ARROW, [&](const QuestArrow& arrow) { arrows.push_back(arrow); });
    const auto dialog = open<MailDialog>(Panels::MAIL_DIALOG);
    ASSERT_TRUE(dialog);
    ASSERT_FALSE(arrows.empty());
    EXPECT_EQ(arrows.back().template_.get(), dialog.get());
    EXPECT_EQ(arrows.back().x, 550);
    EXPECT_EQ(arrows.back().y, 100);
    EXPECT_EQ(arrows.back().rotation, -60);
    // The dialog is closed and given frames to go while the guide is still set; only then is the
    // shared game state put back.
    PanelManager::close(Panels::MAIL_DIALOG.name);
    runFrames(2);
    game().questHelp = nullptr;
}

} // namespace
} // namespace qm::test
