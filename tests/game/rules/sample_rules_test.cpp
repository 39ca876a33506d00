/*
 * Loads the sample pack's rules and checks them against the ids, level counts, texts and pictures
 * that the client expects. Most tests walk the tables behind DictionaryInfo, which SetUp fills
 * before each test; the threaded one also makes two registries of its own and compares them.
 * Expectations inside the loops print the record's id where a number alone would not tell which
 * record failed. Soft assertions raised on the way are gathered by the base fixture, and its
 * TearDown fails the test if one is left.
 */
#include "rules_fixture.hpp"
#include "support/sample_pack/sample_pack.hpp"

#include <thread>

namespace qm {
namespace {

namespace info = DictionaryInfo;

/// The sample game against what the client takes for granted. The fixture fails on any soft assertion.
class SampleRulesTest : public RulesTest {
protected:
    // The base goes first: it installs the callback that gathers soft assertions, so those raised
    // while the rules load are caught as well.
    void SetUp() override {
        RulesTest::SetUp();
        test::loadSampleRules();
    }

    // The pattern has to match the whole text, so an empty text fails and so does a dollar sign
    // anywhere in it: "Farm 1" passes, "Farm $1" does not.
    static void expectWorded(std::initializer_list<std::string> texts, int id) {
        for (const std::string& text : texts) EXPECT_THAT(text, testing::MatchesRegex("[^$]+")) << id;
    }

    // Asks only whether the pack holds the path; the picture itself is not decoded.
    static void expectDrawn(std::initializer_list<std::string> paths) {
        for (const std::string& path : paths) EXPECT_TRUE(test::samplePack().contains(path)) << path;
    }

    // The table is keyed by id, while units and requirements name a building by type and city, so
    // this searches for the pair. The first match wins, and null means that the city has no such
    // building.
    static const BuildingData* building(int type, int city) {
        for (const auto& [id, each] : info::buildings()) {
            if (each->type == type && each->cityId == city) return each.get();
        }
        return nullptr;
    }
};

TEST_F(SampleRulesTest, EveryRecordHasItsTextsAndPictures) {
    for (const auto& [id, r] : info::buildings())
        expectWorded({r->name(), r->descriptionShop(), r->descriptionInfoTab()}, id);
    for (const auto& [id, r] : info::units()) {
        expectWorded({r->name(), r->description(), r->infoDescription()}, id);
        expectDrawn({r->iconSource(), r->miniIconSource(), r->iconLockedSource(), r->iconPreviewSource(),
                     r->iconLockedPreviewSource()});
    }
    for (const auto& [id, r] : info::research()) {
        expectWorded({r->name(), r->description(), r->shortDescription()}, id);
        expectDrawn({r->iconSource(), r->previewSource()});
    }
    for (const auto& [id, r] : info::items()) {
        expectWorded(
            {r->name(), r->description(), r->shortDescription(), r->smallDescription(), r->howGetDescription()}, id);
        expectDrawn({r->iconSource(), r->previewSource()});
    }
    for (const auto& [id, r] : info::marshal()) {
        expectWorded({r->name(), r->description()}, id);
        expectDrawn({r->previewSource(), r->lockSource(), r->mainFaceSource(), r->mainFaceLockSource()});
    }
    for (const auto& [id, r] : info::armors()) {
        expectWorded({r->caption(), r->description(), ArmorData::boostText(r->classData.boosts.at(0))}, id);
        expectDrawn({r->iconSource(), r->previewSource(), r->iconSmallSource()});
    }
    for (const auto& [id, r] : info::materials()) {
        expectWorded({r->caption(), r->description()}, id);
        expectDrawn({r->iconSource(), r->previewSource(), r->iconMobile48Source(), r->iconPreviewSource(1),
                     r->iconMediumSource(3), r->iconSmallSource(5)});
    }
    for (const auto& [id, r] : info::runes()) {
        expectDrawn(
            {r->iconSource(), r->iconShopSource(), r->miniIconSource(), r->ultraMiniIconSource(), r->previewSource()});
    }
    // The list holds pointers, so both tables are walked in place and by the same code; a list of
    // the tables themselves would copy them.
    for (const auto* titles : {&info::positiveDignities(), &info::negativeDignities()}) {
        for (const auto& [id, r] : *titles) {
            expectWorded({r->name()}, id);
            expectDrawn({r->iconSource()});
        }
    }
    for (const auto& [id, r] : info::achievements()) {
        expectWorded({r->name(), r->description()}, id);
        expectDrawn({r->iconSource()});
    }
    for (const auto& [id, r] : info::legendaryAchievements()) {
        expectWorded({r->name(), r->description()}, id);
        expectDrawn({r->iconSource(), r->previewSource()});
    }
    for (const auto& [type, r] : info::locations()) {
        // The highest level to ask for, and it is included: a city is tried at 0 to 8, a wonder at
        // 0 to 5 and any other location at 0 to 15. Each level is asked for plain, on fire and by
        // type alone.
        const int looks = type == LocationData::TYPE_CITY ? 8 : type == LocationData::TYPE_WONDER ? 5 : 15;
        for (int level = 0; level <= looks; ++level) {
            expectDrawn({r->getIconSource(level), r->getIconSource(level, {.fire = true}, 3),
                         LocationData::iconSourceByType(type, level, 1)});
        }
    }
    for (const auto& [id, r] : info::questData()) {
        // A quest without help has no welcome text to check, so "-" takes its place, which always
        // passes expectWorded.
        expectWorded({r->name(), r->description(), r->help ? r->descriptionWelcome() : "-"}, id);
        // Joining the two texts lets one check cover both; an opening brace left in either fails.
        EXPECT_THAT(r->name() + r->description(), testing::Not(testing::HasSubstr("{"))) << id;
    }
    // Comes last so that it covers the lookups made by all the loops above.
    EXPECT_THAT(Language::missedKeys(), testing::IsEmpty());
}

// The start reads the parts of the configuration on workers side by side, in whatever order they come.
TEST_F(SampleRulesTest, PartsReadOnThreadsOfTheirOwnMakeTheRulesOfOneRead) {
    const test::PackReader& pack = test::samplePack();
    const std::string config = pack.read("settings/config.bin");
    const std::string walkers = pack.read("assets/character/config.chr");
    const std::string paths = pack.read("assets/character/path.json");
    const std::string bonuses = pack.read("assets/character/daily_bonus.txt");
    // The word list holds a carriage return and a line feed; the last expectation wants both back
    // unchanged.
    const RuleSources sources{config, walkers, paths, bonuses, "a\r\nb", 10, 1024};

    // The reading on one thread gives the result that the threaded one is measured against.
    rules::Reading inTurn(sources);
    inTurn.readAll();
    const rules::Registry one = inTurn.finish();

    rules::Reading sideBySide(sources);
    std::vector<std::jthread> threads;
    // The files need nothing from the configuration, so they are read while this thread splits it.
    // The parts have to wait, because each takes the split as its input.
    threads.emplace_back([&] { sideBySide.readFiles(); });
    const auto split = sideBySide.readConfig();
    // A failure returns from the test while the file reader may still run. The threads are
    // declared after sideBySide and so are destroyed first, and a jthread joins in its destructor.
    ASSERT_NE(split, nullptr);
    // The part is captured by value because the loop variable changes with each round; the split
    // is shared by reference and must outlive the workers.
    for (const auto part : {rules::Reading::OTHERS, rules::Reading::UNITS, rules::Reading::BUILDINGS})
        threads.emplace_back([&, part] { sideBySide.readPart(part, *split); });
    // Destroying the jthreads joins them. Without this, finish() could run while parts are still
    // being read.
    threads.clear();
    const rules::Registry other = sideBySide.finish();

    // Reduces a registry to a list of numbers that can be compared at once. Each building and each
    // unit adds its own count of levels, so a lost level shows as well as a lost record.
    const auto shape = [](const rules::Registry& rules) {
        std::vector<std::size_t> sizes{rules.research.size(),
                                       rules.items.size(),
                                       rules.marshal.size(),
                                       rules.locations.size(),
                                       rules.achievements.size(),
                                       rules.cities.size(),
                                       rules.questData.size(),
                                       rules.runes.size(),
                                       rules.armors.size(),
                                       rules.materials.size(),
                                       rules.character.size(),
                                       rules.payment.size(),
                                       rules.listDailyBonus.size(),
                                       rules.xpLevels.size(),
                                       rules.marshalLevels.size(),
                                       rules.questHelpServer.size(),
                                       rules.legendaryPlaceItems.size(),
                                       static_cast<std::size_t>(rules.version)};
        for (const auto& [id, building] : rules.buildings) sizes.push_back(building->levels.size());
        for (const auto& [id, unit] : rules.units) sizes.push_back(unit->levels.size());
        return sizes;
    };
    EXPECT_EQ(shape(other), shape(one));
    // Two readings that both came out empty would have equal shapes, so this asks for real
    // content.
    EXPECT_GT(one.buildings.size(), 10u);
    EXPECT_EQ(other.common, one.common);
    EXPECT_EQ(other.listPayments, one.listPayments);
    EXPECT_EQ(other.badWords, "a\r\nb");
}

TEST_F(SampleRulesTest, EveryHardWiredIdExists) {
    EXPECT_EQ(info::buildings().size(), 75u);
    for (int id = 1; id <= 27; ++id) EXPECT_EQ(info::buildings().orEmpty(id).type, id);
    EXPECT_EQ(building(BuildingData::TYPE_HOME, 3)->id, BuildingData::HOME_3);

    // First and last id of each run, both included: {171, 171} is one item, and nothing is asked
    // about the gaps, such as 25 to 34.
    const std::pair<int, int> items[] = {{1, 24},    {35, 46},   {48, 49},   {57, 81},  {86, 122},
                                         {151, 152}, {159, 165}, {171, 171}, {176, 179}};
    for (const auto& [first, last] : items) {
        for (int id = first; id <= last; ++id) EXPECT_NE(info::items()[id], nullptr) << id;
    }
    for (int id = 1; id <= 30; ++id) EXPECT_NE(info::units()[id], nullptr) << id;
    EXPECT_NE(info::units()[UnitData::TYPE_TEMPLE_EVENT], nullptr);
    // With ids that start at 1, the last key equals the count only if there is no gap: ids 1, 2
    // and 4 end at 4 but number 3.
    EXPECT_EQ(info::marshal().rbegin()->first, std::ssize(info::marshal()));
    for (int kind = 1; kind <= 3; ++kind)
        EXPECT_EQ(info::legendaryPlaceItems().orEmpty(LegendaryPlaceData::keyOf(1, kind)).places.size(), 3u);
    // A promotion links two payments by id, and both ends must be in the payment table.
    for (const auto& [id, offer] : info::promotion())
        EXPECT_TRUE(info::payment()[offer->newId] && info::payment()[offer->oldId]);
    EXPECT_NE(info::payment()[info::firstBonus()[1]->productId], nullptr);
}

TEST_F(SampleRulesTest, UnitsSuitTheTrainingAndHealingViews) {
    for (const auto& [id, unit] : info::units()) {
        // Stops the test at a wrong count, since the loop below reads level 1 and compares the
        // others with it.
        ASSERT_EQ(unit->levels.size(), 15u) << id;
        EXPECT_NE(building(unit->buildingType, unit->cityId), nullptr) << id;
        for (const auto& [number, level] : unit->levels) {
            EXPECT_GE(level->obtains->premiumPrice(), 4) << id;
            // The number of price entries may not change with the level; level 1 sets the number
            // for the unit.
            EXPECT_EQ(level->obtains->virtual_->price.size(), unit->levels[1]->obtains->virtual_->price.size()) << id;
        }
    }
    for (const auto& [id, home] : info::buildings()) {
        const auto trainedHere = [type = home->type](const auto& unit) { return unit.second->buildingType == type; };
        // Checks both directions: a military building must train some unit, and a building that
        // trains one must be military. Castles are the exception, and may not be military even if
        // a unit names their type. Only the type is compared here, not the city.
        EXPECT_EQ(home->category == BuildingData::CATEGORY_MILITARY,
                  !BuildingData::isCastle(home->type) && std::ranges::any_of(info::units(), trainedHere))
            << id;
    }
}

/// A promotion stands in for a dearer pack, so only the packs and the first-purchase offer are ranked.
TEST_F(SampleRulesTest, TheBankGivesMoreCrystalsForAHigherPrice) {
    std::vector<const PaymentData*> offers;
    for (const auto& [id, offer] : info::payment()) {
        if (offer->type == PaymentData::TYPE_SIMPLE || offer->type == PaymentData::TYPE_SEGMENT)
            offers.push_back(offer.get());
    }
    std::ranges::sort(offers, {}, &PaymentData::socialMoney);
    // With fewer than two offers the loop below would compare nothing and pass.
    ASSERT_GE(offers.size(), 2u);
    for (std::size_t index = 1; index < offers.size(); ++index) {
        // Comparing neighbours is enough to order the whole list. The comparison is strict and
        // counts the bonus: 100 + 0 followed by 90 + 10 fails, because 100 is not more than 100.
        EXPECT_GT(offers[index]->gameMoney + offers[index]->payBonus,
                  offers[index - 1]->gameMoney + offers[index - 1]->payBonus)
            << offers[index]->socialMoney << " against " << offers[index - 1]->socialMoney;
    }
}

/// Raises whatever its requirements allow until nothing more can rise, so a circle of requirements shows.
TEST_F(SampleRulesTest, EveryBuildingAndResearchCanReachItsTopLevel) {
    // Both maps start empty, and operator[] adds a missing id at level 0, so everything begins
    // unbuilt.
    std::map<int, int> built;
    std::map<int, int> researched;
    // A requirement that is not for research is taken as one for a building, whose id is then a
    // type to be looked up together with the city.
    const auto isMet = [&](const BaseRequirement& need) {
        return (need.type == Condition::RESEARCH ? researched[need.id] : built[building(need.id, need.cityId)->id]) >=
               need.value;
    };
    // Raises each record by one level at most in a pass, and reports whether any rose. Past the
    // top there is no next level, so the record stays where it is.
    const auto raise = [&](const auto& records, std::map<int, int>& levels) {
        bool rose = false;
        for (const auto& [id, record] : records) {
            const auto& next = record->levels[levels[id] + 1];
            // The new level is at least 1, so the comparison always holds; it lets one statement
            // raise the level and set the flag.
            if (next && std::ranges::all_of(next->obtains->virtual_->requirement, isMet)) rose = ++levels[id] > 0;
        }
        return rose;
    };
    // Research is tried only after a pass in which no building rose, and the loop ends when
    // neither rises. If building A needs research B at 1 for level 2, and B needs A at 2 for level
    // 1, both stay put and fall short below.
    while (raise(info::buildings(), built) || raise(info::research(), researched)) {
    }

    for (const auto& [id, record] : info::buildings()) EXPECT_EQ(built[id], record->maxLevelUpgrade) << id;
    for (const auto& [id, record] : info::research()) EXPECT_EQ(researched[id], record->maxLevelUpgrade) << id;
}

TEST_F(SampleRulesTest, TheTutorialsBuildingsTakeSeconds) {
    // Both ends of the range count, and the test relies on the building lessons having consecutive
    // type numbers.
    const auto aboutABuilding = [](const QuestData& quest) {
        return quest.mode == QuestData::MODE_TUTORIAL_SERVER &&
               quest.type >= QuestData::TYPE_TUTORIAL_SERVER_BUILDING_BUILD_TRAINING_CAMP &&
               quest.type <= QuestData::TYPE_TUTORIAL_SERVER_BUILDING_BUILD_UPGRADE_CASTLE;
    };
    for (const auto& [id, quest] : info::questData()) {
        // The lessons of a camp's attack or of the stash are about no building.
        if (!quest->help || quest->subType1 == 0 || !aboutABuilding(*quest)) continue;
        // For these quests subType1 is a building's id and subType2 the level to reach. Both
        // lookups are asserted because the next line dereferences them.
        ASSERT_TRUE(info::buildings()[quest->subType1]) << id;
        ASSERT_TRUE(info::buildings()[quest->subType1]->levels[quest->subType2]) << id;
        EXPECT_LT(info::buildings()[quest->subType1]->levels[quest->subType2]->obtains->time(), 60) << id;
    }
}

} // namespace
} // namespace qm
