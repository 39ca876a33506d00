#include "game/language/common.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/language/phrases.hpp"
#include "game/language/system_mail_mobile.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "platform/base/text.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/mail.hpp"
#include "sandbox/server/features/trade.hpp"
#include "support/scenario/language_screens.hpp"

#include <fmt/format.h>

#include <map>

namespace qm::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using Language::RewardKind;
using Language::RewardList;

/// A speed-up of fifteen minutes, whose name holds a colon of its own, "Beschleunigung: 15 Minuten".
constexpr int SPEED_UP = 27;
constexpr int CRYSTALS = 25;
constexpr int SPEED_UPS = 2;
constexpr int FOOD = 1200;
constexpr int GIFT_POPUP = 19;
constexpr int CONTEST_PRIZE_LETTER = 12;

/// What the crown gives and a contest's letter lists: crystals, speed-ups and food.
Json presents() {
    return Json::array()
        .push(sandbox::moneyPresent(CRYSTALS))
        .push(sandbox::itemPresent(SPEED_UP, SPEED_UPS))
        .push(sandbox::resourcePresent(sandbox::FOOD, FOOD));
}

/// Whether the first letter of a reward's line, past its count and signs, is a capital: "25 Crystals", "Еда: 1 200".
bool namedWithACapital(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t from = at;
        text::next(line, at);
        const std::string shown(line.substr(from, at - from));
        if (text::toLower(shown) != text::toUpper(shown)) return shown == text::toUpper(shown);
    }
    return false;
}

/// The lines of a reward in a toast and in a contest's letter, in each language on the narrow phone and the tablet.
class AwardLines : public LanguageScreens, public WithParamInterface<std::tuple<std::string, PixelSize>> {
protected:
    AwardLines()
        : LanguageScreens({
              .prepare =
                  [code = std::get<0>(GetParam())](sandbox::Turn& turn) {
                      turn.player.settings = fmt::format(R"({{"ln": "{}"}})", code);
                      // The contest's letter is his only one of its kind, and the newest.
                      std::erase_if(turn.player.letters, [](const sandbox::Letter& letter) {
                          return letter.subtype == CONTEST_PRIZE_LETTER;
                      });
                      sandbox::fileLetter(
                          turn, turn.player,
                          {.sent = turn.now(),
                           .caption = "A prize",
                           .text = Json::object({{"p", 2}, {"prs", sandbox::describePresents(presents())}}).dump(),
                           .subtype = CONTEST_PRIZE_LETTER});
                  },
              .size = std::get<1>(GetParam()),
              .language = std::get<0>(GetParam()),
          }) {}

    /// The reward's lines as `list` words them, in the order that both list them.
    static std::vector<std::string> lines(RewardList list) {
        return {Language::awardLine(list, RewardKind::CRYSTALS, Language::common::realMoney(), CRYSTALS),
                Language::awardLine(list, RewardKind::ITEM, DictionaryInfo::items()[SPEED_UP]->name(), SPEED_UPS),
                Language::awardLine(list, RewardKind::RESOURCE, Language::common::food(), FOOD)};
    }

    /// A text as the screen's list gives it, which shows a no-break space as a blank.
    static std::string plain(std::string_view text) { return text::replaceAll(text, "\u00a0", " "); }

    /// The text on screen that holds every one of `lines`, one after the other.
    std::optional<sandbox::Screen::Text> textWithLines(const std::vector<std::string>& lines) {
        for (const auto& text : sandbox::Screen::texts()) {
            std::size_t at = 0;
            for (const auto& line : lines) {
                at = plain(text.text).find(plain(line), at);
                if (at == std::string::npos) break;
                at += plain(line).size();
            }
            if (at != std::string::npos) return text;
        }
        return std::nullopt;
    }

    /// Every line of the reward stands whole on a line of the box: its first and its last letter on the same.
    static void expectUnbroken(const sandbox::Screen::Text& text, const std::vector<std::string>& lines) {
        const auto& block = dynamic_cast<const TextBlock&>(*text.object);
        // A no-break space is one code point as a blank is.
        const std::string shown = plain(block.shownText());
        // The caret's places count code points.
        const auto letters = [&](std::size_t bytes) {
            return static_cast<std::size_t>(std::ranges::count_if(
                shown.substr(0, bytes), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        };
        for (const auto& line : lines) {
            const std::size_t at = shown.find(plain(line));
            ASSERT_NE(at, std::string::npos) << line;
            const double first = block.caretRect(letters(at)).y;
            const double last = block.caretRect(letters(at + plain(line).size()) - 1).y;
            EXPECT_EQ(first, last) << "\"" << line << "\" is broken in " << shown;
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, AwardLines,
                         Combine(Values("en", "ru", "de", "fr"), Values(PixelSize{640, 1136}, PixelSize{768, 1024})),
                         [](const TestParamInfo<std::tuple<std::string, PixelSize>>& info) {
                             return fmt::format("{}_{}", std::get<0>(info.param), std::get<1>(info.param).width);
                         });

TEST_P(AwardLines, ReadAsTheLanguageWritesThemAndKeepEachCountOnItsLine) {
    start();
    _hud = sandbox::Screen::panels().size();

    // The crown's gift, and its toast.
    // Told without settling, which would let the toast come and go.
    server().change([](sandbox::Turn& turn) {
        turn.popup(GIFT_POPUP, {{"prs", sandbox::grant(turn, turn.city(), presents())}});
    });
    const auto toastLines = lines(RewardList::TOAST);
    waitUntil("the gift's toast", [&] { return textWithLines(toastLines).has_value(); });
    // Faded in.
    advance(600ms);
    checkJoined("reward_toast");
    const auto toast = textWithLines(toastLines);
    ASSERT_TRUE(toast);
    expectUnbroken(*toast, toastLines);

    // One list in one case: every line names its thing with a capital, the crystals as the food.
    for (const auto& line : toastLines) EXPECT_TRUE(namedWithACapital(line)) << line;

    // As a player of each language reads them.
    const std::string nbsp = "\u00a0";
    const std::string speedUp = DictionaryInfo::items()[SPEED_UP]->name();
    if (_code == "en") {
        EXPECT_THAT(toastLines, ElementsAre("25" + nbsp + "Crystals", "2" + nbsp + "×" + nbsp + speedUp,
                                            "1" + nbsp + "200" + nbsp + "Food"));
    }
    if (_code == "ru") {
        EXPECT_THAT(toastLines,
                    ElementsAre("Кристаллы: 25", speedUp + nbsp + "×" + nbsp + "2", "Еда: 1" + nbsp + "200"));
    }
    if (_code == "de") {
        EXPECT_THAT(toastLines, ElementsAre("25" + nbsp + "Kristalle", "2" + nbsp + "×" + nbsp + speedUp,
                                            "1" + nbsp + "200" + nbsp + "Nahrung"));
    }
    if (_code == "fr") {
        EXPECT_THAT(toastLines, ElementsAre("Cristaux" + nbsp + ": 25", "2" + nbsp + "×" + nbsp + speedUp,
                                            "Nourriture" + nbsp + ": 1" + nbsp + "200"));
    }
    waitUntil(
        "the toast gone", [&] { return !textWithLines(toastLines); }, 20s);

    // The contest's letter lists the same prizes after a dash each.
    tap("#mailButton");
    wait("mailDialog");
    tap(Language::mailDialog::systemTab());
    settle();
    tap(Language::systemMailMobile::caption(CONTEST_PRIZE_LETTER));
    wait("mailIncomingDialog");
    settle();
    std::vector<std::string> prizes;
    for (const auto& line : lines(RewardList::MAIL)) prizes.push_back(Language::listLine(line));
    const auto letter = textWithLines(prizes);
    ASSERT_TRUE(letter) << "the letter lists its prizes";
    checkJoined("prize_letter");
    expectUnbroken(*letter, prizes);
    // The place is an ordinal of the language, before its word.
    const std::map<std::string, std::string> places{
        {"en", "took 2nd place"}, {"ru", "заняли 2-е место"}, {"de", "den 2. Platz"}, {"fr", "à la 2e place"}};
    EXPECT_THAT(plain(letter->text), HasSubstr(places.at(_code)));
}

} // namespace
} // namespace qm::test
