/*
 * Draws one strip with a caption and four resource amounts beside their icons. amountsOf() turns
 * the mail's resources into four texts in a fixed order, and visualize() pairs them with the icons
 * by index.
 */
#include "view/dialogs/report/section/super_dialog_resources_section.hpp"

#include "game/core/game_constants.hpp"
#include "game/core/math_ex.hpp"

namespace qm {

namespace {

constexpr double MARGIN = 20;
// The order must follow the resource ids from FOOD to STONE, or amounts would stand beside the
// wrong icons.
constexpr std::array<std::string_view, 4> ICONS{"food_icon", "wood_icon", "iron_icon", "stone_icon"};

} // namespace

std::array<std::string, 4> SuperDialogResourcesSection::amountsOf(const model::BattleMail& mail) {
    std::array<std::string, 4> amounts{"0", "0", "0", "0"};
    for (const auto& [id, amount] : mail.resources) {
        // Other ids are passed over, which keeps the index within 0 to 3; a resource the mail
        // lacks stays "0".
        if (id >= GameConstants::FOOD && id <= GameConstants::STONE)
            amounts[static_cast<std::size_t>(id - GameConstants::FOOD)] = MathEX::numberToString(amount);
    }
    return amounts;
}

void SuperDialogResourcesSection::visualize() {
    const Rect strip(0, 0, _contentWidth, HEIGHT);
    addSliced("march_info_title_bg", strip);
    const auto caption = addLabel(_caption, TextStyle::narrow(26, 0xFCEFCC).wrapped(CAPTION_WIDTH).limitedTo(2));
    place(caption).x(MARGIN).centerVertically(strip);
    const auto amounts = amountsOf(*_report->mail);
    double x = MARGIN + CAPTION_WIDTH + 10;
    // The room right of the caption is split in four. With a content width of 768 and, say, a
    // caption of 200, x is 230 and a step is (768 - 230 - 20) / 4 = 129.5.
    const double step = (_contentWidth - x - MARGIN) / 4;
    for (std::size_t index = 0; index < ICONS.size(); ++index) {
        const auto icon = addImage(ICONS[index]);
        place(icon).x(x).centerVertically(strip);
        auto amount = addLabel(amounts[index], TextStyle::white(28, 0xFCEFCC).boxed(AMOUNT_WIDTH));
        place(amount).rightOf(icon, 6).centerVertically(strip);
        _amounts.push_back(std::move(amount));
        x += step;
    }
}

} // namespace qm
