#include "game/language/location_view_dialog.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/base/bitmap.hpp"
#include "platform/display/display.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/turn.hpp"
#include "support/scenario/fit.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;

/// Another player's line as one command of a message.
Json chatLine(int channel, int userId, const std::string& firstName, const std::string& words) {
    const Json line = Json::object(
        {{"t", channel}, {"m", words}, {"u", userId}, {"f", firstName}, {"l", "of the Fen"}, {"x", 12}, {"y", -7}});
    return Json::object({{"e", "usr.cht"}, {"m", line.dump()}});
}

class Chat : public Scenario, public WithParamInterface<PixelSize> {
protected:
    Chat() : Scenario({.size = GetParam()}) {}

    void SetUp() override {
        start();
        tap("#chatStrip");
        wait("chatDialog");
    }
    void look(std::string_view name) { saveShot(fmt::format("chat_{}_{}", name, GetParam().width)); }
    static Json heard(int channel, int userId, const std::string& firstName, const std::string& words) {
        return chatLine(channel, userId, firstName, words);
    }
    void hear(int channel, int userId, const std::string& firstName, const std::string& words) {
        push(heard(channel, userId, firstName, words));
    }
    bool realmHeard(std::string_view words) {
        for (const auto& line : server().realm().chat)
            if (line.message.find(words) != std::string::npos) return true;
        return false;
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, Chat, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(Chat, TheStripOpensTheWorldAndAnOwnLineComesBackFromTheServer) {
    EXPECT_TRUE(sees("World"));
    tap("#chatInput");
    type("   Hello, moor  ");
    tap("#chatSend");
    EXPECT_TRUE(sees("Hello, moor"));
    EXPECT_TRUE(realmHeard("\"Hello, moor\""));
    EXPECT_TRUE(sees("Write a message..."));

    // Blanks alone are not sent.
    sent();
    tap("#chatInput");
    type("    ");
    tap("#chatSend");
    EXPECT_THAT(sentNames(), Not(Contains("usr.cht")));
    look("own_line");
}

// On a keyboard Enter sends, as the send button does, and Shift+Enter breaks the line; the field keeps the focus for
// the next line.
TEST_P(Chat, EnterSendsTheLineAndShiftEnterBreaksIt) {
    tap("#chatInput");
    type("Hail, riders");
    key("shift+enter");
    type("of the moor");
    EXPECT_FALSE(realmHeard("Hail, riders"));
    look("two_lines");
    sent();
    key("enter");
    std::vector<std::string> lines;
    for (const Json& request : sent())
        if (request["e"].text() == "usr.cht") lines.push_back(Json::parse(request["m"].text())["m"].text());
    EXPECT_THAT(lines, ElementsAre("Hail, riders\nof the moor"));
    EXPECT_TRUE(realmHeard("Hail, riders"));
    EXPECT_TRUE(sees("Write a message..."));
    look("sent_by_enter");

    type("Who rides?");
    key("enter");
    EXPECT_TRUE(realmHeard("Who rides?"));
    EXPECT_TRUE(sees("Who rides?"));
}

TEST_P(Chat, TheHiddenTabCountsItsLinesAndTheDialogReopensOnTheLastTab) {
    for (int line = 0; line < 12; ++line) hear(2, 1002, "Osric", fmt::format("To arms, {}", line));
    hear(2, -1, "", "the alliance's stand-in");
    EXPECT_TRUE(sees("12"));
    look("counted");
    tap("Alliance");
    EXPECT_FALSE(sees("12"));
    EXPECT_TRUE(sees("To arms, 11"));
    EXPECT_FALSE(sees("the alliance's stand-in"));
    look("alliance");

    tap("#backButton");
    tap("#chatStrip");
    wait("chatDialog");
    EXPECT_TRUE(sees("To arms, 11"));
}

// One message of many lines shows the newest that each channel keeps at its foot, and the hidden tab counts them all.
TEST_P(Chat, AMessageOfManyLinesEndsOnItsNewestAndTheHiddenTabCountsThemAll) {
    Json message = Json::array();
    for (int line = 0; line < 400; ++line) {
        message.push(heard(0, 1002, "Osric", fmt::format("Hark, {}", line)));
        message.push(heard(2, 1003, "Wulf", fmt::format("Rally, {}", line)));
    }
    push(message);
    EXPECT_TRUE(sees("Hark, 399"));
    EXPECT_FALSE(sees("Hark, 99"));
    EXPECT_TRUE(sees("400"));
    look("many_lines");
    tap("Alliance");
    EXPECT_TRUE(sees("Rally, 399"));
    EXPECT_FALSE(sees("400"));
}

TEST_P(Chat, TheRulersLinesArriveOnTheClockAndTheAllianceCountsItsOwn) {
    const std::size_t before = UserProxy::iPhoneChatMessages().size();
    advance(std::chrono::minutes(5));
    const auto& history = UserProxy::iPhoneChatMessages();
    ASSERT_GT(history.size(), before);
    const auto alliance = std::ranges::count_if(history, [](const auto& line) { return line->type == 2; });
    EXPECT_GT(alliance, 0);
    EXPECT_TRUE(sees(std::to_string(alliance)));
    look("rulers");
}

TEST_P(Chat, AnotherPlayersLinesAreDrawnAsTypedWithinTheRow) {
    hear(0, 1003, std::string(40, 'W') + "<b>evil</b>", "<b>x</b> a lone </b> & \"quotes\"");
    // Another player's markup is shown as he typed it, and changes nothing of how the line is drawn.
    EXPECT_TRUE(sees("<b>x</b> a lone </b> & \"quotes\""));
    hear(0, 1004, "Ward", std::string(2000, 'm'));
    std::string breaks;
    for (int line = 0; line < 300; ++line) breaks += "row\n";
    hear(0, 1005, "Breaker", breaks);
    hear(0, 1006, std::string(5000, 'N'), "\u200f\u05e9\u05dc\u05d5\u05dd \U0001F600 fin");
    hear(0, 1007, "Osric", "Well met </grin>");
    look("hostile");
    EXPECT_TRUE(sees("fin"));
    EXPECT_TRUE(sees("Well met </grin>"));
    EXPECT_TRUE(takeFaults().empty());
}

TEST_P(Chat, ALineOpensTheMenuOfItsSenderWhoCanBeBlockedOnTheServer) {
    // Two rows with descenders in each: the selection's band covers them.
    hear(0, 1002, "Osric", "Good morrow, young squires; a grey fog lying over the valley quietly yields to spring");
    tap("Good morrow");
    look("menu");
    EXPECT_TRUE(sees("Add to contacts"));
    tap("#block");
    EXPECT_TRUE(server().player().blocked.contains(1002));
    EXPECT_FALSE(sees("Add to contacts"));

    tap("Good morrow");
    const std::size_t before = server().player().contacts.size();
    tap("#addContact");
    ASSERT_EQ(server().player().contacts.size(), before + 1);
    EXPECT_EQ(server().player().contacts.back().userId, 1002);
}

// A row of the menu answers on its words too, where a player reads what it does.
TEST_P(Chat, TheMenusWordsAnswerAsItsIconsDo) {
    hear(0, 1002, "Osric", "Good morrow");
    tap("Good morrow");
    tap("Add to contacts");
    ASSERT_FALSE(server().player().contacts.empty());
    EXPECT_EQ(server().player().contacts.back().userId, 1002);
    tap("Good morrow");
    tap("Write a letter");
    wait("mailPrivateDialog");
    EXPECT_FALSE(isOpen("chatDialog"));
}

/// The menu of a line's sender on the narrow phone and the tablet in every language.
class ChatMenuInLanguages : public ScenarioInLanguage {};

INSTANTIATE_TEST_SUITE_P(Screens, ChatMenuInLanguages, smallScreensIn({"en", "ru", "de", "fr"}),
                         nameOfScreenInLanguage);

// Its rows say what they do within the menu, and the contact's row adds the sender to the contacts.
TEST_P(ChatMenuInLanguages, ItsRowsStandWithinTheMenuAndTheContactsRowAddsTheSender) {
    start();
    tap("#chatStrip");
    wait("chatDialog");
    push(chatLine(0, 1002, "Osric", "Good morrow"));
    settle();
    tap("Good morrow");
    saveShotOfScreen("chat_menu");
    const std::string add = Language::locationViewDialog::btnAddContactCaption();
    EXPECT_TRUE(sees(add)) << add;
    for (const auto& fault : misfitTexts()) ADD_FAILURE() << fault;
    const std::size_t before = server().player().contacts.size();
    tap(add);
    ASSERT_EQ(server().player().contacts.size(), before + 1);
    EXPECT_EQ(server().player().contacts.back().userId, 1002);
}

/// Long lines of each language that the settings offer, their letters' feet reaching below the line.
struct Speech {
    std::string language;
    std::string words;
};

void PrintTo(const Speech& speech, std::ostream* out) {
    *out << speech.language;
}

class ChatInEveryLanguage : public Scenario, public WithParamInterface<std::tuple<PixelSize, Speech>> {
protected:
    ChatInEveryLanguage()
        : Scenario({.size = std::get<PixelSize>(GetParam()), .language = std::get<Speech>(GetParam()).language}) {}

    /// The dark pixels of letters on the list's last row of pixels, right above the bar: a line cut by the list's foot
    /// leaves the stems of its descenders there.
    int inkAtTheListsFoot() {
        auto* bar = sandbox::Screen::findNamed("chatInput");
        if (!bar || !bar->parent()) return -1;
        const Bitmap screen = display().screenshot();
        const double scale = screen.width() / display().stage().stageWidth();
        const int foot = static_cast<int>(std::floor(bar->parent()->boundsIn(nullptr).y * scale)) - 1;
        int ink = 0;
        // The scroll bar's thumb stands at the right edge.
        for (int x = 0; x < screen.width() * 9 / 10; ++x) {
            const Rgba pixel = screen.pixel(x, foot);
            if (pixel.r + pixel.g + pixel.b < 3 * 110) ++ink;
        }
        return ink;
    }
};

// The newest line shows whole above the bar, its descenders too, however long and in whatever language.
TEST_P(ChatInEveryLanguage, TheNewestLineShowsWholeAboveTheBar) {
    start();
    tap("#chatStrip");
    wait("chatDialog");
    const auto& [size, speech] = GetParam();
    Json message = Json::array();
    for (int line = 0; line < 30; ++line) message.push(chatLine(0, 1002 + line % 3, "Guy", speech.words));
    push(message);
    settle();
    saveShot(fmt::format("chat_last_line_{}_{}", speech.language, size.width));
    EXPECT_EQ(inkAtTheListsFoot(), 0);
    // A short line after them, its letters on the same foot.
    push(chatLine(0, 1005, "Guy", "gypsy jig"));
    settle();
    EXPECT_EQ(inkAtTheListsFoot(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ChatInEveryLanguage,
    Combine(Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
            Values(Speech{"en", "Gather your spearmen by the quay: the gryphons fly low past the keep tonight, and the "
                                "gap by the gate is poorly guarded, so bring your pikes and your lanterns."},
                   Speech{"ru", "Соберите копейщиков у причала: грифоны пролетят низко у крепости, а у ворот дыра в "
                                "обороне, так что берите пики, фонари и щиты."},
                   Speech{"de", "Sammelt eure Speerträger am Kai: die Greifen fliegen heute tief über die Burg, und "
                                "die Lücke am Tor ist schlecht bewacht, also bringt Spieße und Laternen."},
                   Speech{"fr",
                          "Rassemblez vos piquiers près du quai : les griffons volent bas au-dessus du donjon "
                          "ce soir, et la brèche près de la porte est mal gardée, apportez piques et lanternes."})),
    [](const auto& info) {
        return fmt::format("{}_{}", std::get<Speech>(info.param).language, std::get<PixelSize>(info.param).width);
    });

} // namespace
} // namespace qm::test
