/*
 * Builds a row of the achievements list and fills it from two sources: the achievement given to
 * `setData()`, and the player's record of the same type, looked up afresh at each update. The data
 * may arrive before or after the parts are built, so `showData()` does nothing until both are
 * there, and the build ends by calling it. From then on two user events refresh the stars, the bar
 * and the award, while the name, picture and description change only with the data.
 */
#include "view/components/achievement_tile.hpp"

#include "game/core/events/user.hpp"
#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/achievement_data.hpp"
#include "platform/base/containers.hpp"

#include <fmt/format.h>

namespace qm {

namespace {

constexpr Color CREAM = 0xFCEED3;
constexpr int TEXT_X = 182;

} // namespace

void AchievementTile::visualize() {
    _separator = addImage("resource_helper_separator");
    // `showSeparator()` may have been called before the image existed; its flag takes effect here.
    _separator->setVisible(_showSeparator);

    const auto pictureBack = addImage("achiv_back", {1, 20});
    _picture = addAt(make<PictureHolder>(), pictureBack->bounds().center());
    addImage("achiev_background", {169, 20});

    _title = add<FittedLabel>(TextStyle::white(34, INK), Rect(TEXT_X, 25, 276, 44));
    addImage("dark_stars", {462, 24});
    // The gold stars stand 50 apart, from x = 463 to 663, on the strip of dark ones, which shows
    // wherever a gold star is hidden.
    for (int star = 0; star < LEVELS_COUNT; ++star) _stars.push_back(addImage("gold_star", {463 + 50 * star, 25}));

    _progress = add<LabeledProgressBar>(slicedImage("btn_border_17"), slicedImage("progress_small_green_ccc"));
    _progress->setPadding(Padding::all(3.5));
    _progress->setTextFormat(TextStyle::of("titles_white", 26, CREAM).centered());
    place(_progress).cover(Rect(TEXT_X, 72, 524, 36));

    _description = addLabel({}, TextStyle::narrow(27, INK).wrapped(350).withLeading(-6).limitedTo(3), {TEXT_X, 112});
    const auto crystals = addImage("ico_fdq", {590, 104});
    _award = addLabel({}, TextStyle::white(24, INK).centered().boxed(170), {0, 170});
    place(_award).centerHorizontally(crystals);
    showData();

    listen(ManagerStream::USER_ACHIEVEMENTS_UPDATE, &AchievementTile::updateLevels);
    listen(ManagerStream::USER_ACHIEVEMENTS_LEVEL_UP, &AchievementTile::updateLevels);
}

void AchievementTile::setData(std::shared_ptr<const AchievementData> achievement) {
    _data = std::move(achievement);
    showData();
}

void AchievementTile::showSeparator(bool visible) {
    _showSeparator = visible;
    if (_separator) _separator->setVisible(visible);
}

void AchievementTile::showData() {
    // The title stands for all the parts: while it is null, `visualize()` has not run.
    if (!_data || !_title) return;
    _picture->setUrl(_data->iconSource());
    _title->setText(_data->name());
    _description->setText(_data->description());
    updateLevels();
}

void AchievementTile::updateLevels() {
    // An event can arrive while the row has no data. The parts need no check, since the events are
    // listened to only once they are built.
    if (!_data) return;
    // `record` points to the list's element, itself a pointer, hence the double dereference below.
    // It is null when the player has no such achievement, which counts as level 0 with progress 0.
    const auto* record =
        findIf(UserProxy::listAchievements(), [&](const auto& own) { return own->type == _data->type; });
    const int level = record ? (*record)->level : 0;
    // `levels` is indexed from 0, so the level reached is also the index of the next goal: at
    // level 2 the target is `levels[2]`. At level 5 the index stays at 4, and the progress is set
    // to that target, which fills the bar.
    const int target = elementAt(_data->levels, std::min(level, LEVELS_COUNT - 1)).value;
    const int progress = level >= LEVELS_COUNT ? target : record ? (*record)->progress : 0;

    for (int star = 0; star < LEVELS_COUNT; ++star) _stars[star]->setVisible(star < level);
    _progress->update(progress, MathEX::numberToString(progress) + "/" + MathEX::numberToString(target), target, true);
    _award->setText(awardText(level));
}

std::string AchievementTile::awardText(int level) const {
    using namespace Language::common;
    // With all the levels reached, a token takes the place of the amount.
    if (level >= LEVELS_COUNT) return rewardToken();
    const int money = _data->presents.orEmpty(std::max(level, 1)).money();
    return fmt::format("{} {}", money, StringUtils::numeral(money, cristall(0), cristall(1), cristall(2)));
}

} // namespace qm
