#include "game/core/game_constants.hpp"
#include "game/core/logger.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/language.hpp"
#include "game/model/social_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/payment_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "view/dialogs/bank/bank_dialog.hpp"
#include "view/dialogs/bank/bank_offers.hpp"
#include "view/dialogs/bank/first_deposit_dialog.hpp"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

using namespace testing;
using model::Task;

// In the sample rules pack 1 has no bonus, and promotion 1 sells 7 ($1.99) in place of 2.
class BankTest : public test::DialogTest {
protected:
    BankTest() : DialogTest(LOADED, {768, 1700}) {}

    model::TaskManager& tasks() { return *game().taskManager; }
    void startDeposit(const std::string& oldId, const std::string& newId) {
        tasks().startTask(Task::FIRST_DEPOSIT, std::make_shared<model::QueueFirstDeposit>("1", 600, newId, oldId));
    }
    /// The first-purchase offer and the $9.99 pack both give a bonus of 150.
    long bonusRows() {
        const auto shown = texts();
        return std::count_if(shown.begin(), shown.end(), [](const auto& text) { return text.text == "Bonus: +150"; });
    }
    void startPromotion() {
        tasks().startTask(Task::PROMOTION, std::make_shared<model::QueuePromotion>("1", 600, 1, 1));
    }
};

TEST_F(BankTest, ThePromotedPackLeadsThoseSortedByPrice) {
    startPromotion();
    std::vector<std::string> ids;
    for (const auto& pack : BankOffers::packs()) ids.push_back(pack->id);
    EXPECT_THAT(ids, ElementsAre("2", "1", "3", "4", "5", "6"));
}

TEST_F(BankTest, AFirstDepositComesAndGoesWithItsOwnBonus) {
    open<BankDialog>(Panels::BANK_DIALOG);
    startDeposit("1", "9");
    runFrames(2);
    EXPECT_TRUE(shows("Sale"));
    EXPECT_EQ(bonusRows(), 2);

    tasks().removeTask(1, Task::FIRST_DEPOSIT, "1");
    runFrames(2);
    EXPECT_FALSE(shows("Sale"));
    EXPECT_EQ(bonusRows(), 1);
}

TEST_F(BankTest, APaymentActionWinsAPackFromTheOtherOffers) {
    startPromotion();
    startDeposit("2", "8");
    tasks().startTask(Task::PAYMANT_ACTIONS, std::make_shared<model::QueuePaymantActions>("1", 1, 600, "9", "2"));
    open<BankDialog>(Panels::BANK_DIALOG);
    EXPECT_TRUE(shows("Bonus: +150"));
    EXPECT_FALSE(shows("$1.99"));
}

TEST_F(BankTest, AnOfferWithoutABonusStillShowsItsCrystals) {
    open<FirstDepositDialog>(Panels::FIRST_DIPOSIT_DIALOG, {.depositNew = "1", .depositOld = "2"});
    EXPECT_TRUE(shows("100"));
    EXPECT_FALSE(shows("Bonus"));
}

// Crystals and experience are amounts that their names say what of: a pack's present of them counts no pieces or
// units ("Kristalle: 1 500 Stk.").
TEST_F(BankTest, APacksCrystalsAndExperienceStandAsAmountsAfterTheirNames) {
    using namespace GameConstants;
    Json entries = Json::array();
    entries.push(Json::object({{"pid", TYPE_PRESENT_MONEY}, {"m", 1500}}));
    entries.push(Json::object({{"pid", TYPE_PRESENT_XP}, {"xp", 20}}));
    const std::string nbsp = "\u00a0";
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases{
        {"en", {"Crystals: 1" + nbsp + "500", "Experience: 20"}},
        {"ru", {"Кристаллы: 1" + nbsp + "500", "Опыт: 20"}},
        {"de", {"Kristalle: 1" + nbsp + "500", "Erfahrung: 20"}},
        {"fr", {"Cristaux" + nbsp + ": 1" + nbsp + "500", "Expérience" + nbsp + ": 20"}},
    };
    for (const auto& [language, names] : cases) {
        ASSERT_TRUE(
            Language::initialize(test::samplePack().read(fmt::format("settings/language/mobile-{}.json", language))));
        std::vector<std::string> shown;
        for (const auto& present : BankOffers::presentsOf(PresentData(entries))) shown.push_back(present.name);
        EXPECT_EQ(shown, names) << language;
    }
    Language::reset();
}

// The things of a pack are counted as a reward's lines count them: "5 × Speed-up: 1 hour", never "Speed-up: 1 hour 5
// pcs", where the count ran on into the item's own figure.
TEST_F(BankTest, APacksThingsAreCountedAsARewardsLinesCountThem) {
    using namespace GameConstants;
    constexpr int HOURGLASS = 29; // a speed-up of one hour
    Json entries = Json::array();
    entries.push(Json::object({{"pid", TYPE_PRESENT_ITEM}, {"iid", HOURGLASS}, {"c", 5}}));
    entries.push(Json::object({{"pid", TYPE_PRESENT_RESOURCE}, {"rid", 1}, {"c", 20000}}));
    const std::string nbsp = "\u00a0";
    struct Case {
        std::string language, item, food;
    };
    for (const auto& each : std::vector<Case>{
             {"en", "5" + nbsp + "×" + nbsp + "{0}", "20" + nbsp + "000" + nbsp + "Food"},
             {"ru", "{0}" + nbsp + "×" + nbsp + "5", "Еда: 20" + nbsp + "000"},
             {"de", "5" + nbsp + "×" + nbsp + "{0}", "20" + nbsp + "000" + nbsp + "Nahrung"},
             {"fr", "5" + nbsp + "×" + nbsp + "{0}", "Nourriture" + nbsp + ": 20" + nbsp + "000"},
         }) {
        SCOPED_TRACE(each.language);
        ASSERT_TRUE(Language::initialize(
            test::samplePack().read(fmt::format("settings/language/mobile-{}.json", each.language))));
        const std::string name = DictionaryInfo::items()[HOURGLASS]->name();
        std::vector<std::string> shown;
        for (const auto& present : BankOffers::presentsOf(PresentData(entries))) shown.push_back(present.name);
        EXPECT_THAT(shown, ElementsAre(StringUtils::format(each.item, name), each.food));
    }
    Language::reset();
}

TEST_F(BankTest, AnOfferThatTheRulesLackStaysEmpty) {
    EXPECT_TRUE(open<FirstDepositDialog>(Panels::FIRST_DIPOSIT_DIALOG, {.depositNew = "7", .depositOld = "gone"}));
    EXPECT_FALSE(shows("500"));
    EXPECT_TRUE(shows("Buy"));
}

// The offer names the money straight before the figure; the bank's own tiles keep the figure first, with the same
// words.
TEST_F(BankTest, TheOfferNamesItsMoneyBeforeThePriceAndTheBankAfterIt) {
    using BankOffers::PriceForm;
    struct Network : model::SocialAccess {
        int id = 0;
        int networkId() const override { return id; }
    } network;
    Scope bound;
    SocialProxy::initialize(network, bound);

    network.id = NetworkId::IOS_ID;
    EXPECT_EQ(BankOffers::priceText(1.99, PriceForm::NAME_FIRST), "$1.99");
    EXPECT_EQ(BankOffers::priceText(1.99), "$1.99");

    network.id = NetworkId::VKONTAKTE_ID;
    EXPECT_EQ(BankOffers::priceText(7, PriceForm::NAME_FIRST), "votes7");
    EXPECT_EQ(BankOffers::priceText(1, PriceForm::NAME_FIRST), "vote1");
    EXPECT_EQ(BankOffers::priceText(1500, PriceForm::NAME_FIRST), "votes1 500");
    EXPECT_EQ(BankOffers::priceText(7), "7\u00a0votes");

    open<FirstDepositDialog>(Panels::FIRST_DIPOSIT_DIALOG, {.depositNew = "7", .depositOld = "2"});
    saveScreenshot("first_deposit_votes");
    for (const char* id : {"7", "2"}) {
        const auto price = BankOffers::priceText(DictionaryInfo::payment()[id]->socialMoney, PriceForm::NAME_FIRST);
        EXPECT_TRUE(shows(price)) << price;
    }
    SocialProxy::finalize();
}

// Rules that give a product no price that is an amount of money say so in the log, and the bank shows none for it
// rather than "$NaN" or "$-1".
TEST_F(BankTest, APriceThatIsNoAmountOfMoneyIsLoggedAndNotShown) {
    struct Network : model::SocialAccess {
        int networkId() const override { return NetworkId::IOS_ID; }
    } network;
    Scope bound;
    SocialProxy::initialize(network, bound);
    for (const char* price : {R"("a lot")", "-1", "{}"}) {
        SCOPED_TRACE(price);
        Logger::Mark mark = 0;
        Logger::messagesSince(mark);
        const PaymentData product(Json::parse(fmt::format(R"({{"productId": "odd", "socialMoney": {}}})", price)));
        EXPECT_THAT(Logger::messagesSince(mark), Contains(HasSubstr("the product odd has no price")));
        EXPECT_EQ(BankOffers::priceText(product.socialMoney), "");
        EXPECT_EQ(BankOffers::priceText(product.socialMoney, BankOffers::PriceForm::NAME_FIRST), "");
    }
    for (const double price : {std::nan(""), HUGE_VAL, -0.01}) EXPECT_EQ(BankOffers::priceText(price), "") << price;
    EXPECT_EQ(BankOffers::priceText(10), "$10");
    EXPECT_EQ(BankOffers::priceText(0), "$0");
    SocialProxy::finalize();
}

// A price's cents stand after the decimal sign of the player's language, and its dollar sign where the language sets
// it, in the bank's tiles and in an offer alike.
TEST_F(BankTest, APriceTakesTheDecimalSignAndTheOrderOfItsLanguage) {
    using BankOffers::PriceForm;
    struct Network : model::SocialAccess {
        int networkId() const override { return NetworkId::IOS_ID; }
    } network;
    Scope bound;
    SocialProxy::initialize(network, bound);
    const std::string nbsp = "\u00a0";
    struct Case {
        std::string language, price, whole, half;
    };
    for (const auto& [language, price, whole, half] :
         std::vector<Case>{{"en", "$0.99", "$5", "$0.50"},
                           {"ru", "0,99" + nbsp + "$", "5" + nbsp + "$", "0,50" + nbsp + "$"},
                           {"de", "0,99" + nbsp + "$", "5" + nbsp + "$", "0,50" + nbsp + "$"},
                           {"fr", "0,99" + nbsp + "$", "5" + nbsp + "$", "0,50" + nbsp + "$"}}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-" + language + ".json")));
        EXPECT_EQ(BankOffers::priceText(0.99), price);
        EXPECT_EQ(BankOffers::priceText(0.99, PriceForm::NAME_FIRST), price);
        EXPECT_EQ(BankOffers::priceText(5), whole);
        // Cents are two digits whenever a price has any, "$0.50" and never "$0.5"; a whole price has none.
        EXPECT_EQ(BankOffers::priceText(0.5), half);
        EXPECT_EQ(BankOffers::priceText(0.5, PriceForm::NAME_FIRST), half);
        EXPECT_EQ(BankOffers::priceText(4.999999999), BankOffers::priceText(5));
        ASSERT_TRUE(open<BankDialog>(Panels::BANK_DIALOG));
        EXPECT_TRUE(shows(price));
        if (language == "de" || language == "fr") saveScreenshot("bank_prices_" + language);
        back();
        runFrames(2);
        // The offer of a first purchase names the price of the product that it sells, $1.99 in its pack.
        ASSERT_TRUE(open<FirstDepositDialog>(Panels::FIRST_DIPOSIT_DIALOG, {.depositNew = "7", .depositOld = "2"}));
        EXPECT_TRUE(shows(BankOffers::priceText(1.99, PriceForm::NAME_FIRST)));
        saveScreenshot("first_deposit_" + language);
        back();
        runFrames(2);
    }
    SocialProxy::finalize();
    ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-en.json")));
}

} // namespace
} // namespace qm
