/*
 * Builds the full-height congratulations for a new level and for an achievement out of shared
 * parts. Each visualize() calls build() first, which lays down the backdrop, the picture, the
 * reward strip and the closing button, and then sets its own words over the picture with
 * addBand(). That order is needed, because addBand() works with the sheet and the picture width
 * that build() stores.
 */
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

constexpr int STRIP_Y = 630;
constexpr int STRIP_HEIGHT = 66;
constexpr int ROW_Y = 700;
constexpr int BUTTON_RISE = 70;
constexpr Color ACHIEVEMENT_BACKDROP = 0x020B23;

} // namespace

void CongratulationDialog::build(Color backdrop, std::string_view picture, const PresentData* present) {
    addQuad(LogicalStage::area(), backdrop);
    // What the sheet holds is centred on the picture's width.
    const auto sheet = _sheet = add<View>();
    const auto image = sheet->addImage(picture);
    const int width = _pictureWidth = static_cast<int>(image->width());
    place(sheet).centerVertically(LogicalStage::area());

    const auto strip = sheet->addStretched("unpack_description_bg", {0, STRIP_Y, LogicalStage::WIDTH, STRIP_HEIGHT});
    place(sheet->addLabel(Language::achievementDialog::nagradaCaption(), TextStyle::of("titles_light_yellow", 32)))
        .centerHorizontally(image)
        .centerVertically(strip, -4);
    // Without a present only the row of awards is left out; the strip and its caption are drawn
    // all the same.
    if (present) sheet->addAt(make<AwardRow>(*present, width, WHITE, AwardRow::Start::POP_UP), {0, ROW_Y});

    const auto button = onTrigger(sheet->add<GreenRegularButton>(Language::questDialog::getAwardBtn()), [this] {
        SoundData::playSound("minimize");
        close();
    });
    place(button).centerHorizontally(image).y(image->height() - BUTTON_RISE);
}

// Lines wrap at 60 less than the picture's width, which leaves 30 on either side of the centred
// text: a picture 640 wide gives lines of up to 580.
void CongratulationDialog::addBand(std::string text, std::string_view font, int size, int top, int height) {
    const auto label = _sheet->addLabel(
        std::move(text), TextStyle::of(font, size).centered().wrapped(_pictureWidth - 60).withLeading(-6));
    place(label).centerIn(Rect(0, top, _pictureWidth, height));
}

void NewLevelDialog::visualize() {
    build(BLACK, "new_level", data().present.get());
    addBand(Language::achievementDialog::conagratulation(), "titles_gold", 56, 10, 80);
    addBand(Language::achievementDialog::newLevelCaption(), "titles_light_yellow_narrow", 36, 84, 56);
    addBand(std::to_string(data().level), "titles_gold", 116, 300, 130);
    addBand(Language::common::level(), "titles_light_yellow", 32, 420, 44);
}

void NewAchivmentDialog::visualize() {
    // With no achievement the lookup goes by type 0, so a null `acv` is not read through.
    const auto& record = DictionaryInfo::achievements().orEmpty(data().acv ? data().acv->type : 0);
    build(ACHIEVEMENT_BACKDROP, "new_achievs", data().present.get());
    addBand(Language::common::achievment() + " \"" + record.name() + "\"", "titles_light_blue", 44, 520, 104);
}

} // namespace qm
