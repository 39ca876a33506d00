/*
 * Builds a scrolling page with one row for each boost the player has. The dialog throws away and
 * rebuilds all its rows when a boost is added, updated or deleted, while a row only rewrites its
 * own text on the shared time event. A row keeps the boost it was made from, but looks up that
 * boost's task again by key at every tick, so the countdown follows the current task.
 */
#include "view/dialogs/boost/boost_dialog.hpp"

#include "game/content/file_list.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/user.hpp"
#include "game/core/game_constants.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/boosts_mobile.hpp"
#include "game/language/phrases.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/item_data.hpp"
#include "platform/base/text.hpp"

namespace qm {

namespace {

namespace words = Language::boostsMobile;

constexpr int MARGIN = 24;
// Shares one switch with the four resource ids in lookOf, so it must differ from all of them.
constexpr int PACT = 7;

struct BoostLook {
    std::string icon;
    std::string title;
};

// An id without a case gives an empty icon and title; the row is still shown, with its clock moved
// up.
BoostLook lookOf(int boostId) {
    switch (boostId) {
    case GameConstants::FOOD: return {FileList::iconFood(), words::foodCaption()};
    case GameConstants::WOOD: return {FileList::iconWood(), words::woodCaption()};
    case GameConstants::METAL: return {FileList::iconMetal(), words::metalCaption()};
    case GameConstants::STONE: return {FileList::iconStone(), words::stoneCaption()};
    case PACT: return {ItemData::getIconSourceById(ItemData::CITY_PAKT_1), words::pactCaption()};
    default: return {};
    }
}

class BoostTile : public View {
public:
    // Also the distance at which showBoosts stacks the rows. The separator runs from 157 to 169,
    // just inside it.
    static constexpr int HEIGHT = 170;

    BoostTile(std::shared_ptr<const model::QueueBoost> boost, int width, bool withSeparator)
        : _data(std::move(boost)), _width(width), _withSeparator(withSeparator) {}

private:
    void onCreate() override {
        View::onCreate();
        const auto look = lookOf(_data->id);
        const auto frame = addStretched("outline_150_150_back", {0, 6, 144, 144});
        addPicture(look.icon, frame->bounds().center());
        place(addImage("border_120x120")).centerIn(frame);

        const double left = frame->right() + 16;
        addLabel(look.title, TextStyle::white(36, INK).boxed(_width - left), {left, 20});
        _clock = addImage("time_icon", {left - 4, look.title.empty() ? 56 : 80});
        const auto style = TextStyle::narrow(30, INK).wrapped(_width - _clock->right() - 6).withLeading(-4);
        // The y of 0 is provisional: updateTime centres the text on the clock after each change,
        // since its wrapped height can vary.
        _text = addLabel({}, style.withBold(TextStyle::white(30, 0x2F6410)), {_clock->right() + 6, 0});
        if (_withSeparator) addStretched("resource_helper_separator", {0, HEIGHT - 13, _width, 12});

        updateTime();
        listen(ManagerStream::UPDATE_TIME, &BoostTile::updateTime);
    }

    // Without a task the row shows zero time left and stays; it goes when a boost event rebuilds
    // the list.
    void updateTime() {
        const auto task = UserProxy::getBoostTask(_data->key);
        // The time left stays on one line: its hours and minutes are one figure.
        const auto left =
            text::replaceAll(GameUtils::getTimeToStringUniversal(task ? task->timeLeftSecond() : 0), " ", "\u00a0");
        const auto percent = Language::percentOf(numberText(std::abs(double(_data->value))));
        _text->setText(StringUtils::format(words::hints(_data->id), percent, "<b>" + left + "</b>"));
        place(_text).centerVertically(_clock);
    }

    std::shared_ptr<const model::QueueBoost> _data;
    int _width;
    bool _withSeparator;
    Ref<Image> _clock;
    Ref<Label> _text;
};

} // namespace

void BoostDialog::initialize() {
    _panelQueueAllowed = false;
    drawImageBackground();
    setCaption(words::speedUpCaption());
}

void BoostDialog::visualize() {
    _page = addAt(make<ScrollContainer>(), {0, 105});
    _page->setSize(contentWidth(), contentHeight() - 115);
    _page->scrollOnly(Axis::VERTICAL);
    showBoosts();

    listen(ManagerStream::USER_BOOST_ADD, &BoostDialog::showBoosts);
    listen(ManagerStream::USER_BOOST_UPDATE, &BoostDialog::showBoosts);
    listen(ManagerStream::USER_BOOST_DELETE, &BoostDialog::showBoosts);
}

void BoostDialog::showBoosts() {
    auto boosts = UserProxy::listBoosts();
    // False sorts before true, so the pact comes first and the rest follow by rising id: 3, 7, 1
    // becomes 7, 1, 3. Equal ids keep the order in which they were listed.
    std::ranges::stable_sort(boosts, {}, [](const auto& boost) { return std::pair(boost->id != PACT, boost->id); });

    _page->disposeChildren();
    for (int row = 0; row < std::ssize(boosts); ++row) {
        // The last row gets no separator: of three rows, 0 and 1 have one, and row 2 fails 3 < 3.
        const auto tile = make<BoostTile>(boosts[row], contentWidth() - 2 * MARGIN, row + 1 < std::ssize(boosts));
        tile->setPosition(MARGIN, row * BoostTile::HEIGHT);
        _page->addChild(tile);
    }
}

} // namespace qm
