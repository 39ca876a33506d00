/*
 * Lays out the advice panel for founders and the pop-up that congratulates on a new alliance. The
 * panel makes its two labels first, because the images behind them take their height from the
 * measured text. The dialog around it adds a half-transparent quad, centres the panel on the
 * logical stage and closes when a touch ends. The pop-up stacks picture, caption and description
 * from the top of its window's area and sets the window's height last, once the description's
 * bottom is known.
 */
#include "view/dialogs/alliance/creation_dialogs.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/alliance.hpp"
#include "game/language/alliance_mobile.hpp"
#include "game/language/tab_alliance_create.hpp"
#include "game/language/tab_alliance_create_dialog.hpp"
#include "game/model/game_utils.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm {

namespace {

constexpr double PANEL_PADDING = 26;
constexpr double TITLE_GAP = 5;
constexpr double CAPTION_WIDTH = 550;
constexpr double DESCRIPTION_WIDTH = 620;
/// Four lines of the description fill its box of 620 by 140.
constexpr int DESCRIPTION_LINES = 4;
constexpr double DESCRIPTION_GAP = 10;
constexpr double ILLUSTRATION_ABOVE = 55;
constexpr double ILLUSTRATION_HEIGHT = 240;
constexpr double FOOT = 40;

} // namespace

void CreateAllianceRecommendationUI::visualize() {
    const double inner = WIDTH - 2 * OFFSET;
    const auto title = addLabel(Language::allianceMobile::lookRecomendation(),
                                TextStyle::of("titles_light_yellow", 36).centered().boxed(inner));
    const auto text =
        addLabel(Language::tabAllianceCreate::rulesCreateAlliance(), TextStyle::white(28, INK).wrapped(inner));
    // With a title of height t and a text of height x this gives t + x + 71. The text starts at t
    // + 49, under the beam, so 22 remain free below it. A change to the offsets used for the
    // positions further down has to be matched here.
    const double height = PANEL_PADDING + title->height() + TITLE_GAP + 14 + text->height() + PANEL_PADDING;
    const auto back = addTiled("background_4_ccc", Rect(0, 0, WIDTH, height));
    const auto beam = addStretched("blue_title_back", Rect(0, 0, WIDTH, PANEL_PADDING + title->height() + 10));
    const auto rim = addSliced("image_outline_100x100", Rect(0, 0, WIDTH, height));
    // The images were added after the labels and would cover them. The two backs go to the bottom
    // of the child list, and the rim goes to its end to be drawn over the rest.
    setChildIndex(back, 0);
    setChildIndex(beam, 1);
    setChildIndex(rim, numChildren() - 1);
    title->setPosition({OFFSET, PANEL_PADDING / 2 + 4});
    text->setPosition({OFFSET, beam->bounds().bottom() + TITLE_GAP + 8});
}

void CreateAllianceRecommendationDialog::initialize() {
    _panelQueueAllowed = false;
    header().setVisible(false);
}

void CreateAllianceRecommendationDialog::visualize() {
    const auto dim = addChild(make<Quad>(LogicalStage::WIDTH, LogicalStage::height() + 1, BLACK));
    dim->setAlpha(0.5);
    // Takes back the dialog's own vertical offset, so that the quad starts at the top of the
    // stage. The panel's centring rectangle does the same.
    dim->setY(-y());
    _panel = add<CreateAllianceRecommendationUI>();
    place(_panel).centerIn(Rect(0, -y(), LogicalStage::WIDTH, LogicalStage::height()));
    // Any touch that ends closes it, on the panel or beside it.
    listen(this, Events::TOUCH, [](const TouchEvent& event) {
        // A touch event also comes for the phases before the end, and those must not close the
        // dialog. The first touch of the event decides.
        if (event.touches.empty() || event.touches.front().phase != TouchPhase::ENDED) return;
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        PanelManager::close(Panels::CREATE_ALLIANCE_RECOMMENDATION_DIALOG);
        AnaliticsManager::uiWindow("all", "close_background");
    });
}

void CongratulateAllianceDialog::template_visualizedHandler() {
    auto& window = *template_();
    const Rect area = window.area();
    const auto picture = window.addPicture(GuiConstants::ILLUSTRATION_NEW_ALLIANCE(),
                                           {area.center().x, area.y - ILLUSTRATION_ABOVE + ILLUSTRATION_HEIGHT / 2});
    picture->setTouchable(false);
    // The picture rises 55 above the area and is reckoned as 240 high, so the caption starts 195
    // below the area's top.
    const double top = area.y - ILLUSTRATION_ABOVE + ILLUSTRATION_HEIGHT + DESCRIPTION_GAP;
    const auto caption = window.addLabel(GameUtils::toUp(Language::tabAllianceCreateDialog::caption()),
                                         TextStyle::of("titles_dark", 40).centered().wrapped(CAPTION_WIDTH));
    place(caption).centerHorizontally(area).y(top);
    const auto description =
        window.addLabel(Language::tabAllianceCreateDialog::description(),
                        TextStyle::white(28, INK).centered().wrapped(DESCRIPTION_WIDTH).limitedTo(DESCRIPTION_LINES));
    place(description).centerHorizontally(area).below(*caption, DESCRIPTION_GAP);
    // The height counts from the area's top, hence the subtraction, and leaves 40 under the
    // description.
    fitTemplateHeight(description->bounds().bottom() - area.y + FOOT);
}

void CongratulateAllianceDialog::dimClickHandler() {
    closeWithSound(SoundData::BASE_CLICK_SOUND);
}

} // namespace qm
