#include "game/protocol/records/mail.hpp"
#include "support/view/view_test.hpp"
#include "view/dialogs/mail/base_mail_tab.hpp"
#include "view/dialogs/mail/mail_tabs.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using MailLists = ViewTest;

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
    const Case cases[] = {{"17", 17}, {"0", 0}, {"k12", 0}, {"", 0}, {"-3", -3}, {"4294967297", 1}};
    for (const auto& [key, number] : cases) EXPECT_EQ(mailKeyNumber(key), number) << key;
}

TEST_F(MailLists, APageListsItsTypesLargestKeyFirstAndKeepsEqualKeysInOrder) {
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
    const SharedList<model::ContactInfo> all{contact("Carl"), contact("bob"), contact("Ivan"), contact("Anna"),
                                             contact("ДАНИЛ")};
    const auto names = [](const SharedList<model::ContactInfo>& contacts) {
        std::vector<std::string> found;
        for (const auto& each : contacts) found.push_back(each->name);
        return found;
    };
    EXPECT_THAT(names(ContactTab::matching(all, "")), ElementsAre("Anna", "bob", "Carl", "Ivan", "ДАНИЛ"));
    EXPECT_THAT(names(ContactTab::matching(all, "AN")), ElementsAre("Anna", "Ivan"));
    EXPECT_THAT(names(ContactTab::matching(all, "дан")), ElementsAre("ДАНИЛ"));
    EXPECT_THAT(names(ContactTab::matching(all, "zz")), IsEmpty());
}

} // namespace
} // namespace qm::test
