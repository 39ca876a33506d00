/*
 * Tests the private conversation between the player and one other player, and the dialog that
 * renames a contact. The wall's tests put conversation headers into the player's mail, open the
 * dialog by header or by user id, and dispatch the manager's events to see which of them change
 * the rows. Listeners on the user action stream record what the dialogs ask for or send, so a test
 * can also prove that nothing was sent.
 */
#include "game/core/buses.hpp"
#include "game/core/events/contact.hpp"
#include "game/core/events/mail.hpp"
#include "game/language/privat_mail_dialog.hpp"
#include "game/managers/mail/mail_manager.hpp"
#include "game/model/mail.hpp"
#include "game/protocol/records/user.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/dialogs/mail/edit_contact_dialog.hpp"
#include "view/dialogs/private_wall/private_wall_dialog.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using model::ChatMessageInfo;

constexpr int OTHER = 1002;

class PrivateWall : public DialogTest {
protected:
    // The listener is in place before a test opens the dialog, because a page may ask for its
    // lines while it opens.
    PrivateWall() {
        user().profile.id = 7;
        listen(_scope, UserActionStream::PRIVATE_MAIL_GET_LIST,
               [this](const ByKey& asked) { _requested.push_back(asked.key); });
    }

    // The header joins the player's own mail, where a page opened by user id alone can find it. It
    // is made without lines; a test that wants some sets them itself.
    std::shared_ptr<model::MailHeader> header(int userId, std::string key) {
        PrivateMailHeaderDataObject data;
        data.user = std::make_shared<UserDataObject>();
        data.user->id = userId;
        data.user->firstName = "Osric";
        data.key = std::move(key);
        data.groupId = model::Mail::GROPE_PRIVATE;
        data.type = model::Mail::TYPE_PRIVATE;
        auto made = std::make_shared<model::MailHeader>(data);
        user().mailHeaders.push_back(made);
        return made;
    }

    // Every line has the same sender and time, so the tests tell lines apart by their text and
    // judge their order by their place in the list.
    static std::shared_ptr<ChatMessageInfo> line(std::string text) {
        return ChatMessageInfo::farmMsg(text, "Osric", "", OTHER, "", 0, 0, text, 1394010420);
    }

    // Gives null if the dialog did not open or its first page is of another type, so each test
    // asserts the result before using it.
    Ref<PrivateWallTab> page(PrivateMailDialogData data) {
        const auto dialog = open<PrivateWallDialog>(Panels::MAIL_PRIVATE_DIALOG, std::move(data));
        if (!dialog) return nullptr;
        runFrames(2);
        return Ref<PrivateWallTab>(dynamic_cast<PrivateWallTab*>(dialog->pageAt(0)));
    }

    std::vector<std::string> texts(const PrivateWallTab& shown) {
        std::vector<std::string> result;
        for (const auto& row : shown.wall()->rows()) result.push_back(row.message);
        return result;
    }

    std::vector<std::string> _requested;
    Scope _scope;
};

TEST(PrivateWallCaption, NamesTheOtherPlayerByTheNamesItWasGiven) {
    using Names = PrivateMailDialogData::Partner;
    struct Case {
        Names names;
        std::string caption;
    };
    // The blank stands only between two names that are both given. With neither, the caption falls
    // back to the tab's name.
    const Case cases[] = {
        {{"Bob", ""}, "Bob"},
        {{"Ann", "Lee"}, "Ann Lee"},
        {{"", "Lee"}, "Lee"},
        {{"", ""}, Language::privatMailDialog::tabName()},
    };
    for (const auto& [names, caption] : cases)
        EXPECT_EQ(PrivateWallDialog::captionOf({.userData = names}), caption) << names.firstName;
}

TEST_F(PrivateWall, AHeaderWithItsLinesShowsThemAtOnceAndAsksForNothing) {
    const auto known = header(OTHER, "41");
    // The conversation keeps its oldest line first, while the wall shows the newest on top, so A,
    // B is read back as B, A.
    known->mails = SharedList<ChatMessageInfo>{line("A"), line("B")};
    const auto shown = page({.mail = known});
    ASSERT_TRUE(shown);
    EXPECT_THAT(texts(*shown), ElementsAre("B", "A"));
    EXPECT_THAT(_requested, IsEmpty());
}

TEST_F(PrivateWall, AHeaderWithoutLinesAsksOnceAndEachLoadReplacesTheWall) {
    const auto known = header(OTHER, "41");
    // Only the user id is given; the page finds the header by it and asks with the header's key,
    // "41".
    const auto shown = page({.userId = OTHER});
    ASSERT_TRUE(shown);
    EXPECT_THAT(_requested, ElementsAre("41"));
    EXPECT_TRUE(shown->wall()->emptyShown());

    // The event carries just a user id, and the lines are read from the header, so they must be
    // there before it is sent. The id 999 belongs to another conversation and changes nothing.
    // Sending the right one twice still leaves three rows, not six, as a load replaces the wall.
    known->mails = SharedList<ChatMessageInfo>{line("A"), line("B"), line("C")};
    dispatch(ManagerStream::MAIL_PRIVATE_HEADER_LIST_ADD, 999);
    EXPECT_THAT(texts(*shown), IsEmpty());
    dispatch(ManagerStream::MAIL_PRIVATE_HEADER_LIST_ADD, OTHER);
    dispatch(ManagerStream::MAIL_PRIVATE_HEADER_LIST_ADD, OTHER);
    EXPECT_THAT(texts(*shown), ElementsAre("C", "B", "A"));
    EXPECT_THAT(_requested, ElementsAre("41"));
}

TEST_F(PrivateWall, WithoutAConversationItWaitsForItsHeaderAndTakesOnlyItsOwnLines) {
    const auto shown = page({.userId = OTHER, .userData = {.firstName = "Osric"}});
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->wall()->emptyShown());
    EXPECT_THAT(_requested, IsEmpty());

    // Another player's header must not be adopted. The right one is, and its arrival triggers the
    // request; announced a second time, it triggers no second request.
    const auto otherHeader = header(555, "40");
    dispatch(ManagerStream::MAIL_PRIVATE_HEADER_ADD, {555, otherHeader});
    EXPECT_THAT(_requested, IsEmpty());
    const auto ours = header(OTHER, "42");
    dispatch(ManagerStream::MAIL_PRIVATE_HEADER_ADD, {OTHER, ours});
    dispatch(ManagerStream::MAIL_PRIVATE_HEADER_ADD, {OTHER, ours});
    EXPECT_THAT(_requested, ElementsAre("42"));
    EXPECT_EQ(shown->header(), ours);

    // Unlike the load event, this one brings the lines with it, and the sender's id decides
    // whether the wall takes them.
    dispatch(ManagerStream::MAIL_PRIVATE_HEADER_LIST_INSER, {555, {line("elsewhere")}});
    EXPECT_TRUE(shown->wall()->emptyShown());
    dispatch(ManagerStream::MAIL_PRIVATE_HEADER_LIST_INSER, {OTHER, {line("hello")}});
    EXPECT_THAT(texts(*shown), ElementsAre("hello"));
    EXPECT_FALSE(shown->wall()->emptyShown());

    // The lines of one push come in one go, and the wall keeps as many as the conversation does, the newest on top.
    PrivateMessageInsert many{.senderId = OTHER};
    for (std::size_t number = 0; number < MailManager::MAX_CONVERSATION_LINES + 2; ++number)
        many.messages.push_back(line(std::to_string(number)));
    dispatch(ManagerStream::MAIL_PRIVATE_HEADER_LIST_INSER, many);
    // The push numbers its lines from 0 to the limit plus 1, and "hello" was already there. That
    // is three lines over the limit, so "hello", "0" and "1" fall out at the old end and "2" is
    // the last row.
    const auto rows = texts(*shown);
    ASSERT_EQ(rows.size(), MailManager::MAX_CONVERSATION_LINES);
    EXPECT_EQ(rows.front(), std::to_string(MailManager::MAX_CONVERSATION_LINES + 1));
    EXPECT_EQ(rows.back(), "2");
}

TEST(EditContactName, KeepsSingleSpacesBetweenWordsAndNoneAtTheEnds) {
    struct Case {
        const char* typed;
        const char* cleaned;
    };
    // Runs of spaces shrink to one and those at the ends go, so a name of spaces alone becomes
    // empty, which is the case the dialog refuses.
    const Case cases[] = {
        {"  Old   Osric  of    the Fen ", "Old Osric of the Fen"},
        {"Osric", "Osric"},
        {"     ", ""},
        {"", ""},
        {"\tOsric\t", "\tOsric\t"}, // only the space counts
        {"A  B", "A B"},
    };
    for (const auto& [typed, cleaned] : cases) EXPECT_EQ(EditContactDialog::cleanName(typed), cleaned) << typed;
}

// Keeps a copy of each update in the order sent, so a test can check both how many went out and
// what each one said.
class EditContact : public DialogTest {
protected:
    EditContact() {
        listen(_scope, UserActionStream::UPDATE_CONTACT,
               [this](const ContactUpdate& update) { _sent.push_back(update); });
    }
    std::vector<ContactUpdate> _sent;
    Scope _scope;
};

TEST_F(EditContact, SendsTheCleanedNameAndStaysOpenAndRefusesBlanksWithAnAlert) {
    auto contact = std::make_shared<model::ContactInfo>(model::ContactInfo{"c7", 1002, "Osric", ""});
    const auto dialog = open<EditContactDialog>(Panels::EDIT_CONTACT_DIALOG, {.contact = contact});
    ASSERT_TRUE(dialog);
    auto input = dialog->template_()->find<TextInput>("contactName");
    ASSERT_TRUE(input);
    EXPECT_EQ(input->text(), "Osric");

    // Unchanged, the name goes all the same.
    tap(dialog->template_()->find<DisplayObject>("saveContact"));
    input->setText("  Old   Osric ");
    tap(dialog->template_()->find<DisplayObject>("saveContact"));
    // Two taps gave two updates: the untouched name as it was, and the typed one cleaned. The
    // dialog stays open after both.
    ASSERT_EQ(_sent.size(), 2u);
    EXPECT_EQ(_sent[0].name, "Osric");
    EXPECT_EQ(_sent[1].key, "c7");
    EXPECT_EQ(_sent[1].name, "Old Osric");
    EXPECT_FALSE(dialog->disposed());

    // Four spaces clean down to an empty name, so the count of updates stays at two and an alert
    // appears. The field keeps what was typed.
    input->setText("    ");
    tap(dialog->template_()->find<DisplayObject>("saveContact"));
    runFrames(2);
    EXPECT_EQ(_sent.size(), 2u);
    ASSERT_TRUE(alert());
    EXPECT_EQ(input->text(), "    ");
}

} // namespace
} // namespace qm::test
