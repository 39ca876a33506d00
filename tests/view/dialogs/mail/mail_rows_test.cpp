#include "game/core/buses.hpp"
#include "game/core/events/mail.hpp"
#include "game/core/panels/mail.hpp"
#include "game/language/language.hpp"
#include "game/language/mail_dialog_mobile.hpp"
#include "game/protocol/records/decode_context.hpp"
#include "game/protocol/records/mail.hpp"
#include "platform/base/text.hpp"
#include "platform/display/text/text_block.hpp"
#include "support/dialog/dialog_test.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "support/view/in_time_zone.hpp"
#include "support/view/view_test.hpp"
#include "view/components/mail/battle_mail_data.hpp"
#include "view/dialogs/mail/base_mail_tab.hpp"
#include "view/dialogs/mail/mail_dialog.hpp"
#include "view/dialogs/mail/mail_tiles.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;

template <class T>
T* findIn(DisplayObject& root) {
    if (auto* found = dynamic_cast<T*>(&root)) return found;
    if (auto* sprite = dynamic_cast<Sprite*>(&root)) {
        for (const auto& child : sprite->children())
            if (auto* found = findIn<T>(*child)) return found;
    }
    return nullptr;
}

/// The cells of a text's letters on the screen, narrower than its label's box.
Rect lettersOf(const ShownText& shown) {
    const auto* block = dynamic_cast<const TextBlock*>(shown.object);
    if (!block) return shown.area;
    std::optional<Rect> letters;
    for (const Rect& line : block->selectionRects(0, text::toUtf32(block->shownText()).size()))
        letters = letters ? letters->united(line) : line;
    return letters ? block->transformTo(nullptr).apply(*letters) : Rect();
}

/// A report's row on whose target's name, of any length, follow its level badge and then the date.
class ReportRows : public ViewTest {
protected:
    static std::shared_ptr<BaseMailData> row(const std::string& target, int locationType) {
        const Json defender = Json::object(
            {{"usr", Json::object({{"uid", 8},
                                   {"fn", target},
                                   {"ln", ""},
                                   {"ul", 11},
                                   {"lcn", Json::object({{"lid", locationType}, {"ln", "Town"}, {"lv", 4}})}})}});
        const Json attacker = Json::object({{"usr", Json::object({{"uid", 7}, {"fn", "Me"}, {"ul", 3}})}});
        Json body = Json::object({{"mkk", "1"},
                                  {"gid", 1},
                                  {"tid", 3},
                                  {"c", 1391418300},
                                  {"p", 1},
                                  {"rid", 1},
                                  {"atc", attacker},
                                  {"def", defender}});
        MailDataObject data;
        data.parse(body, {});
        auto model = std::make_shared<BattleMailData>(std::make_shared<model::BattleMail>(data), 7);
        model->setAsBattle();
        return model;
    }

    /// Where the title, the badge's plate and the date show now.
    struct Line {
        Rect title, badge, date;
    };
    Line line(BattleMailTile& tile, const std::string& target) {
        Line shown;
        for (const auto& text : texts()) {
            if (text.text.find('/') != std::string::npos) shown.date = lettersOf(text);
            if (text.text.starts_with(target.substr(0, 3))) shown.title = lettersOf(text);
        }
        if (auto* badge = findIn<LevelTileComponent>(tile); badge && badge->visible())
            shown.badge = badge->boundsIn(nullptr);
        return shown;
    }

    InTimeZone _utc{"UTC"};
};

TEST_F(ReportRows, TheTitleItsBadgeAndTheDateShareTheLineWithoutTouchingAtEveryLength) {
    const auto tile = show<BattleMailTile>();
    const std::string names[] = {
        "Ann",
        "Bollwerk eines wahnsinnigen",
        "Bollwerk eines wahnsinnigen Fürsten",
        "Bollwerk eines wahnsinnigen Fürsten von Rabenhorst und Umgebung",
    };
    for (const int locationType : {3, 13}) { // a city, with its badge; a place without one
        for (const auto& name : names) {
            tile->setData(row(name, locationType));
            runFrames(1);
            for (const bool edit : {false, true, false}) {
                SCOPED_TRACE(name + (edit ? ", in edit mode" : "") + ", location " + std::to_string(locationType));
                dispatch(ManagerStream::MAIL_EDIT_MODE_TOGGLE, {.editState = edit, .tween = true, .typeIndex = 0});
                // Midway through the slide, and after it.
                for (const auto wait : {250ms, 1000ms}) {
                    advance(wait);
                    const Line shown = line(*tile, name);
                    ASSERT_FALSE(shown.title.empty());
                    ASSERT_FALSE(shown.date.empty());
                    const Rect end = shown.badge.empty() ? shown.title : shown.badge;
                    EXPECT_LT(end.right() + 8, shown.date.x);
                    if (shown.badge.empty()) continue;
                    EXPECT_LE(shown.title.right(), shown.badge.x);
                    EXPECT_LT(shown.badge.x, shown.title.right() + 10);
                }
                saveScreenshot("report_row");
            }
        }
    }
}

std::shared_ptr<model::Mail> report(int key) {
    MailDataObject data;
    data.key = std::to_string(key);
    data.groupId = 1;
    data.type = 3;
    data.subtype = 1;
    data.read = key % 2 == 0;
    data.dateTime = key * 3600;
    return model::Mail::create(data);
}

/// The reports' page, with more rows than the screen holds.
class MailEditBar : public DialogTest {
protected:
    void SetUp() override {
        for (int key = 1; key <= 9; ++key) user().listMail.push_back(report(key));
        listen(_scope, UserActionStream::MAIL_GET_CONTENT, [this](const ByKey& mail) { _opened.push_back(mail.key); });
    }

    Ref<MailDialog> openReports() {
        auto dialog = open<MailDialog>(Panels::MAIL_DIALOG);
        if (!dialog) return nullptr;
        dialog->applyTab(BaseMailTab::TYPE_BATTLE);
        advance(1s);
        _page = dynamic_cast<BaseMailTab*>(dialog->currentPage());
        _bar = _page ? findIn<MailTabEditBar>(*_page) : nullptr;
        return dialog;
    }

    Rect barArea() const { return _bar->boundsIn(nullptr); }

    /// The parchment shows there, or the bar's dark backdrop.
    bool darkAt(Point point) {
        const Rgba pixel = pixelAt(static_cast<int>(point.x), static_cast<int>(point.y));
        return pixel.r + pixel.g + pixel.b < 3 * 90;
    }

    /// The texts of the rows that lie in the strip where the bar stands.
    std::vector<std::string> rowTextsOverTheBar() {
        std::vector<std::string> over;
        for (const auto& text : texts()) {
            const bool barsOwn = text.object && _bar->contains(text.object);
            if (!barsOwn && text.area.intersects(barArea())) over.push_back(text.text);
        }
        return over;
    }

    InTimeZone _utc{"UTC"};
    Scope _scope;
    std::vector<std::string> _opened;
    BaseMailTab* _page = nullptr;
    MailTabEditBar* _bar = nullptr;
};

TEST_F(MailEditBar, TakesNoTapWhileItIsNotShownAndIsSeenWheneverItIs) {
    ASSERT_TRUE(openReports());
    ASSERT_TRUE(_bar);
    const Point strip = barArea().center();
    const Point margin{barArea().x + 4, strip.y};

    // Out of edit mode the row under the strip takes the tap, and nothing of the bar is drawn there.
    EXPECT_FALSE(darkAt(margin));
    tap(strip);
    EXPECT_THAT(_opened, SizeIs(1));

    // In edit mode the bar is drawn before anything is selected, and its taps are its own.
    tapText("Edit");
    advance(1s);
    EXPECT_TRUE(darkAt(margin));
    EXPECT_TRUE(shows("Select all"));
    tapText("Select all");
    EXPECT_THAT(_page->list()->list().selectedIndices(), SizeIs(9));
    EXPECT_THAT(_opened, SizeIs(1));
    saveScreenshot("mail_edit_bar");

    // The last row can be brought above the bar, where no row lies under it.
    const Point middle = _page->list()->boundsIn(nullptr).center();
    for (int drag = 0; drag < 4; ++drag) this->drag(middle, {middle.x, middle.y - 500}, 6, 3);
    advance(2s);
    EXPECT_THAT(rowTextsOverTheBar(), IsEmpty());
    EXPECT_TRUE(shows("01:00, 01/01/1970")); // the last row's

    // Out of it again, with every row selected, none of them opens, and the strip is the rows' once more.
    tapText("Done");
    advance(1s);
    EXPECT_THAT(_opened, SizeIs(1));
    EXPECT_FALSE(darkAt(margin));
    tap(strip);
    EXPECT_THAT(_opened, SizeIs(2));
}

// The bar's words are whole in every language, each button clear of the next and of the bar's ends.
TEST_F(MailEditBar, ShowsItsWordsWholeInEveryLanguage) {
    for (const char* language : {"en", "ru", "de", "fr"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(
            Language::initialize(samplePack().read(std::string("settings/language/mobile-") + language + ".json")));
        ASSERT_TRUE(openReports());
        ASSERT_TRUE(_bar);
        tapText(Language::mailDialogMobile::btnChange());
        advance(1s);
        std::vector<std::pair<std::string, Rect>> words;
        for (const auto& text : texts()) {
            if (text.object && _bar->contains(text.object)) words.emplace_back(text.text, text.area);
        }
        EXPECT_THAT(words, ElementsAre(Pair(Language::mailDialogMobile::selectAll(), _),
                                       Pair(Language::mailDialogMobile::readMail(), _),
                                       Pair(Language::mailDialogMobile::deleteSelected(), _)));
        const Rect bar = barArea();
        double left = bar.x;
        for (const auto& [word, area] : words) {
            EXPECT_GT(area.x, left + 8) << word;
            left = area.right();
        }
        EXPECT_LT(left, bar.right() - 8);
        saveScreenshot(std::string("mail_edit_bar_") + language);
        PanelManager::closeAllDialog();
        settle();
    }
    ASSERT_TRUE(Language::initialize(samplePack().read("settings/language/mobile-en.json")));
}

} // namespace
} // namespace qm::test
