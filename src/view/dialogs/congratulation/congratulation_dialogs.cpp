#include "view/dialogs/congratulation/congratulation_dialogs.hpp"

#include "game/language/achievement_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/quest_dialog.hpp"
#include "game/model/profile_records.hpp"
#include "game/rules/achievement_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/sound/sound_data.hpp"
#include "view/components/award_row.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

namespace {

constexpr int WIDTH = LogicalStage::WIDTH;
constexpr Rect REWARD_STRIP{0, 630, WIDTH, 66};
constexpr int ROW_Y = 700;
constexpr int BUTTON_RISE = 70;
constexpr Color ACHIEVEMENT_BACKDROP = 0x020B23;

/// One line, or several, in the middle of a band across the sheet.
void addBand(View& sheet, std::string text, std::string_view font, int size, int top, int height) {
    const auto label =
        sheet.addLabel(std::move(text), TextStyle::of(font, size).centered().wrapped(WIDTH - 60).withLeading(-6));
    place(label).centerIn(Rect(0, top, WIDTH, height));
}

} // namespace

View& CongratulationDialog::build(Color backdrop, std::string_view picture, const PresentData* present) {
    addQuad(LogicalStage::area(), backdrop);
    const auto sheet = add<View>();
    const auto image = sheet->addImage(picture);
    place(sheet).centerVertically(LogicalStage::area());

    const auto strip = sheet->addStretched("unpack_description_bg", REWARD_STRIP);
    place(sheet->addLabel(Language::achievementDialog::nagradaCaption(), TextStyle::of("titles_light_yellow", 32)))
        .centerHorizontally(strip)
        .centerVertically(strip, -4);
    if (present) sheet->addAt(make<AwardRow>(*present, WIDTH, WHITE), {0, ROW_Y});

    const auto button = onTrigger(sheet->add<GreenRegularButton>(Language::questDialog::getAwardBtn()), [this] {
        SoundData::playSound("minimize");
        close();
    });
    place(button).centerHorizontally(image).y(image->height() - BUTTON_RISE);
    return *sheet;
}

void NewLevelDialog::visualize() {
    auto& sheet = build(BLACK, "new_level", data().present.get());
    addBand(sheet, Language::achievementDialog::conagratulation(), "titles_gold", 56, 10, 80);
    addBand(sheet, Language::achievementDialog::newLevelCaption(), "titles_light_yellow_narrow", 36, 84, 56);
    addBand(sheet, std::to_string(data().level), "titles_gold", 116, 300, 130);
    addBand(sheet, Language::common::level(), "titles_light_yellow", 32, 420, 44);
}

void NewAchivmentDialog::visualize() {
    const auto& record = DictionaryInfo::achievements().orEmpty(data().acv ? data().acv->type : 0);
    auto& sheet = build(ACHIEVEMENT_BACKDROP, "new_achievs", data().present.get());
    addBand(sheet, Language::common::achievment() + " \"" + record.name() + "\"", "titles_light_blue", 44, 520, 104);
}

} // namespace qm
