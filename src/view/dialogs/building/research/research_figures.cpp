/*
 * Turns a research record and the player's level into the finished texts and numbers of the card,
 * without touching a display object. ResearchFigures::of gathers them in one pass from the entry
 * of the level and the one after it; an empty answer from ResearchTexts::nextLevel marks the top.
 * The lookups in ResearchTexts also stand alone, so that the list, the card and the tab agree on
 * names and on where a research ends. A separate helper divides a row's width among price cells.
 */
#include "view/dialogs/building/research/research_figures.hpp"

#include "game/core/math_ex.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/common.hpp"
#include "game/language/common_mobile.hpp"
#include "game/language/explorings.hpp"
#include "game/language/explorings_mobile.hpp"
#include "game/language/phrases.hpp"
#include "game/language/rating_window.hpp"
#include "game/model/game_utils.hpp"
#include "game/rules/research_data.hpp"
#include "platform/base/numbers.hpp"

namespace qm {

namespace {

using namespace Language;

// An absent entry counts as 0, so callers need no null check of their own.
int valueAt(const ResearchData& record, int level) {
    const auto& entry = record.levels[level];
    return entry ? entry->value : 0;
}

int powerAt(const ResearchData& record, int level) {
    const auto& entry = record.levels[level];
    return entry ? entry->power : 0;
}

std::string inFull(int number) {
    return MathEX::numberToString(number, false);
}

/// The label of the bar, without the colon that the text table gives it.
std::string bonusCaption(int researchId) {
    auto caption = exploringsMobile::shortLabel(researchId);
    if (const auto colon = caption.find(':'); colon != caption.npos) caption.erase(colon, 1);
    return caption;
}

} // namespace

ResearchFigures ResearchFigures::of(const ResearchData& record, int level, int nextExperience) {
    ResearchFigures figures;
    figures.level = level;
    figures.current = level == 0 ? 0 : valueAt(record, level);
    const auto& next = ResearchTexts::nextLevel(record, level);
    figures.next = next ? next->value : 0;
    figures.maximum = valueAt(record, record.maxLevelUpgrade);
    // Also set when the next entry is missing below the highest level, so next may be read only
    // behind this flag.
    figures.atTop = !next;

    // Before the first level the base is what level 1 will give, and mightNext stays -1 so that no
    // gain is added. With powers 55 and 67 for levels 1 and 2, level 0 shows 55 alone and level 1
    // shows 55 and + 12.
    figures.mightBase = powerAt(record, level == 0 ? 1 : level);
    if (level > 0) figures.mightNext = figures.atTop ? powerAt(record, level) : next->power;

    // Below the top the text takes the gain and not the next value: an effect going from 10 to 15
    // passes 10 and 5.
    figures.description =
        figures.atTop ? StringUtils::format(explorings::descriptionMaxLevel(record.id), figures.current)
                      : StringUtils::format(record.description(), figures.current, figures.next - figures.current);

    if (figures.mightBase != 0) {
        figures.mightMain = ratingWindow::might() + common::doubleDot() + " " + inFull(figures.mightBase);
        if (!figures.atTop && figures.mightNext != -1)
            figures.mightExtra = "+ " + inFull(figures.mightNext - figures.mightBase);
    }
    if (level < record.maxLevelUpgrade)
        figures.experience = captionValue(common::hintXP(), "+" + MathEX::numberToString(nextExperience));

    // The gain is a magnitude: an effect that goes from -10 to -15 is handed over as 5.
    figures.bonus = {.icon = ResearchTexts::bonusIcon(record.id),
                     .caption = bonusCaption(record.id),
                     .current = figures.current,
                     .bonus = std::abs(figures.next - figures.current),
                     .max = figures.maximum,
                     .form = BonusRow::PERCENT,
                     .maxLevel = level >= record.maxLevelUpgrade};
    return figures;
}

namespace ResearchTexts {

std::string caption(const ResearchData& record, int level) {
    auto text = GameUtils::capitalizeFirst(record.name());
    if (level > 0) return GameUtils::followedBy(text, StringUtils::format(commonMobile::levelLabel(), level));
    return text;
}

std::string bonusIcon(int researchId) {
    switch (researchId) {
    case ResearchData::TYPE_FOOD: return "food_icon";
    case ResearchData::TYPE_WOOD: return "wood_icon";
    case ResearchData::TYPE_METAL: return "iron_icon";
    case ResearchData::TYPE_STONE: return "stone_icon";
    case ResearchData::TYPE_MARCH: return "marsh_icon";
    case ResearchData::TYPE_MARSHAL: return "marshal_icon";
    case ResearchData::TYPE_CONSTRUCTION: return "construction_icon";
    case ResearchData::TYPE_TROPHY: return "trophy_icon";
    default: return {};
    }
}

const std::shared_ptr<const ResearchLevel>& nextLevel(const ResearchData& record, int level) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::shared_ptr<const ResearchLevel> none;
    return level < record.maxLevelUpgrade ? record.levels[level + 1] : none;
}

int nextExperience(const ResearchData& record, int level) {
    const auto& next = nextLevel(record, level);
    return next ? next->xp : 0;
}

} // namespace ResearchTexts

std::vector<ResourceCellPlace> resourceCellPlaces(int count, double width) {
    std::vector<ResourceCellPlace> places;
    if (count <= 0) return places;
    const double cell = width / count;
    double x = 0;
    for (int index = 0; index < count; ++index) {
        places.push_back({x, cell});
        // Each start is cut to a whole number while the width keeps its fraction. With a width of
        // 500 and 3 cells, each is about 166.67 wide and they start at 0, 166 and 332.
        x = std::trunc(x + cell);
    }
    return places;
}

} // namespace qm
