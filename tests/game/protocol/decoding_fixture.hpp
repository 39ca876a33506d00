#pragma once

#include "game/protocol/records/decode_context.hpp"
#include "platform/base/json.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm {

/// Decodes JSON texts and collects what the decoding tells its context. A test fails on a report that it leaves
/// untaken. Armour 11 fills slot 1, armour 25 slot 2 and so on up to 39.
class Decoding : public testing::Test {
protected:
    Decoding() {
        context.report = [this](const std::string& text) { _reports.push_back(text); };
        context.announceWinners = [this](const auto& winners) { announced.push_back(winners); };
        context.armorSlot = [](int id) { return id < 40 ? std::optional(id / 10) : std::nullopt; };
    }

    void TearDown() override { EXPECT_THAT(_reports, testing::IsEmpty()); }

    static Json json(std::string_view text) { return Json::parse(text); }

    template <class Decoder>
    Decoder decode(std::string_view message) {
        return Decoder::parse(json(message), context);
    }

    template <class Record>
    Record record(std::string_view data) {
        Record result;
        result.parse(json(data), context);
        return result;
    }

    std::vector<std::string> takeReports() { return std::exchange(_reports, {}); }

    DecodeContext context;
    std::vector<SharedList<AllianceDataObject>> announced;

private:
    std::vector<std::string> _reports;
};

/// Expects the values of several fields at once: `EXPECT_FIELDS((a.x, a.y), (1, 2))`.
#define EXPECT_FIELDS(fields, values) EXPECT_EQ(std::make_tuple fields, std::make_tuple values)

} // namespace qm
