#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/language/phrases.hpp"
#include "game/model/user_proxy.hpp"
#include "sandbox/driver/screen.hpp"
#include "support/scenario/language_screens.hpp"
#include "view/dialogs/bank/bank_offers.hpp"

#include <fmt/format.h>

#include <map>
#include <regex>

namespace qm::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;

/// The figures that the veteran meets in each language that the client offers, on the narrow phone and the tablet:
/// the bank's prices and the things of its offer, the dates of his letters, the rankings' shortened figures and the
/// distance home on the world map. Each is written as the language writes it: its decimal sign, where a price sets
/// its dollar sign, how a date parts its day, month and year.
class Figures : public LanguageScreensInLanguage {
protected:
    /// The texts on screen that match `pattern`.
    std::vector<std::string> matching(const std::string& pattern) {
        const std::regex wanted(pattern);
        std::vector<std::string> found;
        for (const std::string& text : texts())
            if (std::regex_search(text, wanted)) found.push_back(text);
        return found;
    }

    /// The language's decimal sign, escaped for a pattern.
    static std::string sign() { return Language::common::decimalSign() == "." ? "\\." : ","; }
    /// The other one, which no figure of the language may show.
    static std::string otherSign() { return Language::common::decimalSign() == "." ? "," : "\\."; }
};

INSTANTIATE_TEST_SUITE_P(Screens, Figures, smallScreensIn({"en", "ru", "de", "fr"}), nameOfScreenInLanguage);

TEST_P(Figures, ReadAsTheLanguageWritesThem) {
    start();
    _hud = sandbox::Screen::panels().size();

    // The bank: every pack's price, and the super offer's things each with its count before or after its name.
    tap(MathEX::numberToString(UserProxy::money()));
    wait("bankDialog");
    settle();
    const bool dollarsFirst = language() == "en";
    const auto readPrices = [&] {
        const auto prices = matching("\\$");
        EXPECT_THAT(prices, Not(IsEmpty()));
        for (const std::string& price : prices) EXPECT_EQ(price.starts_with("$"), dollarsFirst) << price;
        EXPECT_THAT(matching("\\d" + otherSign() + "\\d\\d"), IsEmpty()) << "a price with another language's sign";
    };
    const auto offer = BankOffers::superOffer();
    ASSERT_TRUE(offer) << "the first purchase's offer";
    EXPECT_TRUE(sees(BankOffers::priceText(offer->socialMoney)));
    EXPECT_THAT(matching("×"), Not(IsEmpty())) << "the offer's things counted as a reward's lines count them";
    // The bonus leads with its word, its sign with the number: "Bonus: +150", where "+Bonus: 150" set it on the word.
    EXPECT_TRUE(sees(Language::bonusAmount(offer->payBonus))) << Language::bonusAmount(offer->payBonus);
    EXPECT_THAT(matching("^\\+" + Language::common::bonus()), IsEmpty());
    readPrices();
    // Each thing's name ends within its tile: two that stand side by side keep the gap of their tiles between them,
    // where "5 × Beschleunigung:" ran on into "1 × Friedenspakt:".
    std::vector<Rect> names;
    for (const auto& present : BankOffers::presentsOf(offer->presents)) {
        const auto shown = sandbox::Screen::findText(present.name);
        ASSERT_TRUE(shown) << present.name;
        const auto* block = dynamic_cast<const TextBlock*>(shown->object);
        ASSERT_TRUE(block) << present.name;
        names.push_back(sandbox::Screen::lettersOf(*block));
    }
    const double leastGap = 6 * std::get<0>(GetParam()).width / 768.0;
    for (std::size_t left = 0; left < names.size(); ++left)
        for (std::size_t right = 0; right < names.size(); ++right) {
            const Rect &one = names[left], &other = names[right];
            const bool sideBySide = one.y < other.bottom() && other.y < one.bottom() && one.x < other.x;
            if (sideBySide) EXPECT_GE(other.x - one.right(), leastGap) << left << " and " << right;
        }
    checkJoined("figures_bank");
    for (const auto& pack : BankOffers::packs()) {
        const std::string price = BankOffers::priceText(pack->socialMoney);
        scrollTo(price);
        EXPECT_TRUE(sees(price)) << price;
    }
    readPrices();
    // Scrolled to wherever the last pack shows, a row may stand half under the header: looked at, not checked.
    saveShot(fmt::format("figures_bank_packs_{}_{}", language(), std::get<0>(GetParam()).width));
    closeAll();

    // The letters' list: each date after its time, written as the language writes a date.
    tap("#mailButton");
    wait("mailDialog");
    tap(Language::mailDialog::systemTab());
    settle();
    const std::string date =
        language() == "en" || language() == "fr" ? "[0-9]{2}/[0-9]{2}/[0-9]{4}" : "[0-9]{2}[.][0-9]{2}[.][0-9]{4}";
    // English parts the time from a date of slashes by a comma, German sets the date first and a comma, French says
    // "à" after the date; Russian, whose date has dots, keeps the slash.
    const std::string time = "[0-9]{2}:[0-9]{2}";
    const std::map<std::string, std::string> moments{{"en", time + ", " + date},
                                                     {"ru", time + " / " + date},
                                                     {"de", date + ", " + time},
                                                     {"fr", date + " à " + time}};
    const std::string& moment = moments.at(language());
    EXPECT_THAT(matching("^" + moment + "$"), Not(IsEmpty()));
    EXPECT_THAT(matching(time + " / [0-9]{2}/"), IsEmpty()) << "a slash beside a date of slashes";
    checkJoined("figures_mail");
    closeAll();

    // The rankings: a figure of six digits shortened to its thousands and its tenth.
    tap("#ratingButton");
    wait("ratingDialog");
    settle();
    EXPECT_THAT(matching("\\d" + sign() + "\\d k$"), Not(IsEmpty())) << "a shortened figure with its tenth";
    EXPECT_THAT(matching("\\d" + otherSign() + "\\d k$"), IsEmpty()) << "a shortened figure with another sign";
    // Its picture is looked at; how its rows fit is the rankings' own tours'.
    saveShot(fmt::format("figures_rankings_{}_{}", language(), std::get<0>(GetParam()).width));
    closeAll();

    // The world map moved away from his city: the pointer home tells how far it is, with its tenth.
    tap("#worldButton");
    wait("worldPanel");
    settle();
    const PixelSize size = std::get<0>(GetParam());
    const Point middle(size.width / 2.0, size.height / 2.0);
    for (int pull = 0; pull < 3; ++pull) {
        drag(middle, middle + Point(size.width * 0.37, size.height * 0.23));
        settle();
    }
    const std::string word = fmt::format("({}|{}|{})", Language::common::kilometers(1), Language::common::kilometers(2),
                                         Language::common::kilometers(3));
    waitUntil("the distance home", [&] { return !matching("^\\d+" + sign() + "\\d " + word + "$").empty(); });
    EXPECT_THAT(matching("\\d" + otherSign() + "\\d " + word), IsEmpty()) << "a distance with another sign";
    checkJoined("figures_map");
}

} // namespace
} // namespace qm::test
