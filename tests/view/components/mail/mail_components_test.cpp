#include "support/view/view_test.hpp"
#include "view/components/mail/base_mail_data.hpp"
#include "view/components/mail/counter.hpp"

#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>

namespace qm::test {
namespace {

using namespace testing;
using MailComponents = ViewTest;

/// Runs with the device set to a time zone, and sets it back.
class InTimeZone {
public:
    explicit InTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~InTimeZone() {
        if (_old) {
            setenv("TZ", _old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> _old;
};

TEST(MailDate, IsTheDevicesLocalTimeWithTwoDigitsForAllButTheYear) {
    struct Case {
        const char* zone;
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {"UTC0", 1709629620, "09:07 / 05.03.2024"},  // a morning in March
        {"MSK-3", 1709629620, "12:07 / 05.03.2024"}, // the same moment three hours east
        {"UTC0", 1704067200, "00:00 / 01.01.2024"},  // midnight of New Year
        {"EST5", 1704067200, "19:00 / 31.12.2023"},  // which is still the old year in the west
        {"UTC0", 0, "00:00 / 01.01.1970"},
    };
    for (const auto& [zone, seconds, text] : cases) {
        InTimeZone local(zone);
        EXPECT_EQ(BaseMailData::getDate(seconds), text) << zone << " " << seconds;
    }
}

TEST_F(MailComponents, ACounterWidensForItsNumberAndNeverNarrowsAgain) {
    auto counter = stage().add<Counter>();
    counter->setAmount(3); // before the build
    runFrames(2);
    const double narrow = counter->width();
    EXPECT_GT(narrow, 0);
    EXPECT_TRUE(shows("3"));

    counter->setAmount(1'234'567);
    runFrames(1);
    const double wide = counter->width();
    EXPECT_GT(wide, narrow);
    counter->setAmount(7);
    runFrames(1);
    EXPECT_EQ(counter->width(), wide);
    EXPECT_TRUE(shows("7"));
}

} // namespace
} // namespace qm::test
