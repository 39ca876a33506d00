#include "sandbox/server/view.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace qm::sandbox {
namespace {

const Feed LIST{.add = "lst.add", .update = "lst.upd", .remove = "lst.rmv", .field = "lst"};
/// Without an update a changed row goes and comes again.
const Feed REPLACED{.add = "rpl.add", .remove = "rpl.rmv", .field = "rpl"};
const Feed JOINED{.add = "jnd.add", .remove = "jnd.rmv", .field = "jnd", .insert = "jnd.ins"};
/// A row in the command itself.
const Feed BARE{.add = "bar.add", .update = "bar.upd", .remove = "bar.rmv"};

struct Row {
    const Feed* feed;
    std::string key;
    int value;
    int cityId = 0;
    /// The row that the client follows while it is the last that it heard of.
    bool leads = false;
};

Snapshot snapshotOf(const std::vector<Row>& rows) {
    Snapshot snapshot;
    for (const Row& row : rows) {
        Json::Members fields{{"k", row.key}, {"v", row.value}};
        if (row.leads) {
            snapshot.leadingRow(*row.feed, row.key, std::move(fields), row.cityId);
        } else {
            snapshot.row(*row.feed, row.key, std::move(fields), row.cityId);
        }
    }
    return snapshot;
}

std::string textOf(const Json::Items& commands) {
    std::string text;
    for (const Json& command : commands) text += command.dump() + "\n";
    return text;
}

struct DiffCase {
    const char* what;
    std::vector<Row> told;
    std::vector<Row> now;
    std::string expected;
};

/// What a difference sends, a message a line.
std::string messages(std::initializer_list<std::string_view> each) {
    std::string all;
    for (const std::string_view one : each) (all += one) += '\n';
    return all;
}

void expectDifferences(const std::vector<DiffCase>& cases) {
    for (const DiffCase& each : cases) {
        const Snapshot told = snapshotOf(each.told);
        EXPECT_EQ(textOf(snapshotOf(each.now).changesSince(told, 0)), each.expected) << each.what;
    }
}

// The commands that take a client from one snapshot to the next, case by case.
TEST(Snapshot, TheDifferenceOfTwoSnapshotsIsWhatWentCameAndChanged) {
    const std::vector<DiffCase> cases{
        {"gone, changed and new rows of a list",
         {{&LIST, "1", 1}, {&LIST, "2", 2}, {&LIST, "3", 3}},
         {{&LIST, "1", 1}, {&LIST, "2", 20}, {&LIST, "4", 4}},
         R"({"e":"lst.rmv","lst":[{"k":"3","v":3}]})"
         "\n"
         R"({"e":"lst.add","lst":[{"k":"4","v":4}]})"
         "\n"
         R"({"e":"lst.upd","lst":[{"k":"2","v":20}]})"
         "\n"},
        {"nothing changed", {{&LIST, "1", 1}, {&BARE, "a", 1}}, {{&BARE, "a", 1}, {&LIST, "1", 1}}, ""},
        {"a feed without updates removes and adds again",
         {{&REPLACED, "1", 1}, {&REPLACED, "2", 2}},
         {{&REPLACED, "1", 1}, {&REPLACED, "2", 5}},
         R"({"e":"rpl.rmv","rpl":[{"k":"2","v":2}]})"
         "\n"
         R"({"e":"rpl.add","rpl":[{"k":"2","v":5}]})"
         "\n"},
        {"rows join a list held already, a first list is added whole",
         {{&JOINED, "1", 1}},
         {{&JOINED, "1", 1}, {&JOINED, "2", 2}, {&BARE, "x", 1}, {&BARE, "y", 2}},
         R"({"e":"jnd.ins","jnd":[{"k":"2","v":2}]})"
         "\n"
         R"({"e":"bar.add","k":"x","v":1})"
         "\n"
         R"({"e":"bar.add","k":"y","v":2})"
         "\n"},
        {"the last row written of a key counts",
         {{&LIST, "1", 1}, {&LIST, "1", 7}},
         {{&LIST, "1", 7}},
         // The told snapshot's first row of the key is compared by its key, which now reads 7: nothing goes.
         ""},
        {"a key written twice now",
         {{&LIST, "1", 1}},
         {{&LIST, "1", 2}, {&LIST, "1", 1}},
         // Each row written is compared with the last told of its key.
         R"({"e":"lst.upd","lst":[{"k":"1","v":2}]})"
         "\n"},
        {"the same feed in two cities stays apart",
         {{&LIST, "1", 1, 5}, {&LIST, "1", 1, 6}},
         {{&LIST, "1", 1, 5}, {&LIST, "1", 2, 6}},
         R"({"e":"lst.upd","cid":6,"lst":[{"k":"1","v":2}]})"
         "\n"},
        {"removals come first, the last feed first",
         {{&LIST, "1", 1}, {&BARE, "a", 1}, {&REPLACED, "r", 1}},
         {{&BARE, "b", 2}},
         R"({"e":"rpl.rmv","rpl":[{"k":"r","v":1}]})"
         "\n"
         R"({"e":"bar.rmv","k":"a","v":1})"
         "\n"
         R"({"e":"lst.rmv","lst":[{"k":"1","v":1}]})"
         "\n"
         R"({"e":"bar.add","k":"b","v":2})"
         "\n"},
    };
    expectDifferences(cases);
}

// A leading row is told again after any news of its feed, so that it stays the last that the client heard of; with no
// news it is not sent, and a feed without updates takes it as any row.
TEST(Snapshot, ALeadingRowIsToldAgainAfterTheNewsOfItsFeed) {
    const std::string leader = R"({"e":"lst.upd","lst":[{"k":"1","v":1}]})";
    const std::vector<DiffCase> cases{
        {"unchanged, after another's update",
         {{&LIST, "1", 1}, {&LIST, "2", 2}},
         {{&LIST, "1", 1, 0, true}, {&LIST, "2", 20}},
         messages({R"({"e":"lst.upd","lst":[{"k":"2","v":20},{"k":"1","v":1}]})"})},
        {"unchanged, after another's coming",
         {{&LIST, "1", 1}},
         {{&LIST, "1", 1, 0, true}, {&LIST, "2", 2}},
         messages({R"({"e":"lst.add","lst":[{"k":"2","v":2}]})", leader})},
        {"unchanged, after another's going",
         {{&LIST, "1", 1}, {&LIST, "2", 2}},
         {{&LIST, "1", 1, 0, true}},
         messages({R"({"e":"lst.rmv","lst":[{"k":"2","v":2}]})", leader})},
        {"changed, it comes last of the updates",
         {{&LIST, "1", 1}, {&LIST, "2", 2}},
         {{&LIST, "1", 10, 0, true}, {&LIST, "2", 20}},
         messages({R"({"e":"lst.upd","lst":[{"k":"2","v":20},{"k":"1","v":10}]})"})},
        {"new, and told again after the updates",
         {{&LIST, "2", 2}},
         {{&LIST, "1", 1, 0, true}, {&LIST, "2", 20}},
         messages({R"({"e":"lst.add","lst":[{"k":"1","v":1}]})",
                   R"({"e":"lst.upd","lst":[{"k":"2","v":20},{"k":"1","v":1}]})"})},
        {"no news", {{&LIST, "1", 1}, {&LIST, "2", 2}}, {{&LIST, "1", 1, 0, true}, {&LIST, "2", 2}}, ""},
        {"news of another feed or city is none of its",
         {{&LIST, "1", 1}, {&LIST, "2", 2, 5}},
         {{&LIST, "1", 1, 0, true}, {&LIST, "2", 3, 5}},
         messages({R"({"e":"lst.upd","cid":5,"lst":[{"k":"2","v":3}]})"})},
        {"a feed without updates",
         {{&REPLACED, "1", 1}, {&REPLACED, "2", 2}},
         {{&REPLACED, "1", 1, 0, true}, {&REPLACED, "2", 5}},
         messages({R"({"e":"rpl.rmv","rpl":[{"k":"2","v":2}]})", R"({"e":"rpl.add","rpl":[{"k":"2","v":5}]})"})},
    };
    expectDifferences(cases);
}

// A big list: every row is found by its key, whatever the order in which the two snapshots wrote them.
TEST(Snapshot, TheDifferenceOfLongListsFindsEachRowByItsKey) {
    constexpr int ROWS = 3000;
    std::vector<Row> told;
    std::vector<Row> now;
    for (int number = 0; number < ROWS; ++number) told.push_back({&LIST, std::to_string(number), number});
    // Backwards: every fifth row gone, every third changed, and a hundred new ones.
    for (int number = ROWS - 1; number >= 0; --number) {
        if (number % 5 == 0) continue;
        now.push_back({&LIST, std::to_string(number), number % 3 == 0 ? -number : number});
    }
    for (int number = ROWS; number < ROWS + 100; ++number) now.push_back({&LIST, std::to_string(number), number});

    const Json::Items commands = snapshotOf(now).changesSince(snapshotOf(told), 0);
    ASSERT_EQ(commands.size(), 3U);
    EXPECT_EQ(commands[0]["e"], "lst.rmv");
    EXPECT_EQ(commands[0]["lst"].size(), std::size_t(ROWS / 5));
    EXPECT_EQ(commands[1]["e"], "lst.add");
    EXPECT_EQ(commands[1]["lst"].size(), 100U);
    EXPECT_EQ(commands[2]["e"], "lst.upd");
    // Of the rows left, those whose number is a multiple of three (and so none of five) but 0 itself.
    std::size_t changed = 0;
    for (int number = 1; number < ROWS; ++number) changed += number % 3 == 0 && number % 5 != 0 ? 1 : 0;
    EXPECT_EQ(commands[2]["lst"].size(), changed);
    for (const Json& row : commands[2]["lst"].items()) EXPECT_EQ(row["v"].toInt(), -std::stoi(row["k"].text()));
}

} // namespace
} // namespace qm::sandbox
