/*
 * Lays out widgets on two full pages and saves a screenshot of each, so that their look can be
 * judged by eye. A page starts from a common background and header; the tests then place widgets
 * at fixed coordinates or in centred rows, give them sample values and take the picture last.
 * Values are set without a glide where a widget offers that, so the screenshot shows the final
 * state. A few checks at the end confirm that a formatted number is shown and that pictures have
 * loaded.
 */
#include "support/view/view_test.hpp"
#include "view/graphics/gui_constants.hpp"
#include "view/widgets/dialog_tabs_bar.hpp"
#include "view/widgets/header_dialog.hpp"
#include "view/widgets/image_frames.hpp"
#include "view/widgets/labels.hpp"
#include "view/widgets/progress_bars.hpp"
#include "view/widgets/sliders.hpp"
#include "view/widgets/small_components.hpp"
#include "view/widgets/texturized_movie_clip.hpp"

namespace qm {
namespace {

/// Every widget with the sample art, for a person to look at. A missing texture or picture fails it.
class GalleryTest : public test::ViewTest {
protected:
    // The background goes in before the header, and widgets added by the caller come after both,
    // so nothing is hidden behind it. The amount of money is set before the header is built.
    Ref<View> page(std::string title) {
        user().money = 123'456;
        auto view = stage().add<View>();
        view->add<ImageBackground>(768, 1024);
        view->add<HeaderDialog>(std::move(title));
        return view;
    }
};

TEST_F(GalleryTest, ButtonsSlidersAndBars) {
    const auto view = page("Training camp");
    view->addAt(make<DialogTabsBar>(std::vector<std::string>{"Overview", "Train", "Upgrade"}), {20, 115});

    // The disabled and the widened button are made ahead of their row because both need changing
    // first: a row is centred by the widths its members have at that moment, so the 280 must
    // already be set.
    const auto disabled = view->add<GreenRegularButton>("Disabled");
    disabled->setEnabled(false);
    const auto wide = view->add<GreenRegularButton>("A wider one");
    wide->setWidth(280);
    centerRow({view->add<GreenRegularButton>("Upgrade"), view->add<BlueRegularButton>("Instantly"),
               view->add<RedRegularButton>("Demolish")},
              Rect(0, 210, 768, 80), 20);
    centerRow({disabled, view->add<SmallGreenRegularButton>("Use"), wide}, Rect(0, 295, 768, 80), 20);
    // The row is held as plain display pointers, since it mixes a purchase button with the back
    // buttons for directions 1 to 5.
    std::vector<DisplayPtr> row{view->add<ButtonBuyEX>(0, "Spin")};
    for (int direction = 1; direction <= 5; ++direction) row.push_back(view->add<BackButton>(direction));
    centerRow(row, Rect(0, 380, 768, 90), 10);

    // Four kinds of slider are handled through their common base, which is enough for position,
    // range and value.
    const std::vector<Ref<CountSlider>> sliders{view->add<MobileSlider>(), view->add<SimpleMobileSlider>(),
                                                view->add<LongMobileSlider>(), view->add<SmallMobileSlider>()};
    for (int i = 0; const auto& slider : sliders) {
        // The rows are 70 apart, at 485, 555, 625 and 695.
        slider->setPosition(24, 485 + 70 * i);
        slider->setRange(0, 12'345);
        // Spreads the thumbs evenly over the range: 0, 4115, 8230 and 12345, the last being the
        // maximum. The index moves on only here, after the position has used it, and the range is
        // set first so that the value fits it.
        slider->setValue(4115 * i++);
    }

    // 40 of 100, applied at once and not as a glide that the screenshot would catch halfway.
    view->addAt(make<TimeProgressLine>(), {24, 780})->update(40, "1h 20m", 100, true);
    const auto bar = view->addAt(make<DoubleMiniProgressBar>(), {450, 790});
    bar->setValue(0.4);
    // Larger than the first value, because the second line lies beneath the fill and would
    // otherwise be covered by it.
    bar->setSecondValue(0.7);
    view->addAt(make<BlueTitleBorderComponent>("Rewards", 768), {0, 860});
    view->addAt(make<HyperLinkEX>(Point(1234, 45), TextStyle::white(30, GuiConstants::LINK_COLOR)), {24, 940});
    view->addAt(make<LevelTile>(), {300, 940})->value->setText("12");
    view->addAt(make<LevelTileComponent>(), {360, 940})->value->setText("25");
    view->addAt(make<TexturizedImproveButton>(), {450, 930})->content()->setIcon(guiTexture("ico_plus_btn"));
    saveScreenshot("widgets_controls");
    // The sliders print their maximum after a slash, with the thousands set apart by a space.
    EXPECT_TRUE(shows("/12 345"));
}

TEST_F(GalleryTest, FramesAndTheColumnOfTabs) {
    const auto view = page("A title that is long enough for two lines");
    const std::vector<std::string> titles{"Members", "Wall"};
    view->addAt(make<DialogTabsBar>(titles, DialogTabsBar::VERTICAL, 350), {20, 115});

    const auto list = view->addAt(make<List<std::string>>(), {24, 370});
    list->setSize(300, 220);
    // The layout and the factory below compute the tab height from the same list height and count.
    // Change one and the other must follow, or the tabs no longer match their slots.
    list->setLayout(ItemLayout::vertical(28).withItemSize({300, ItemDialogTab::tabHeight(220, 2)}));
    list->setRendererFactory([] {
        auto tab = make<ItemDialogTab>(guiTexture("AllianceTabButton"), guiTexture("AllianceTabButtonPressed"),
                                       guiTexture("resource_helper_separator"));
        tab->setSize(300, ItemDialogTab::tabHeight(220, 2));
        return tab;
    });
    list->setItems({"War", "Chests"});

    view->addAt(make<ImageBackground>(380, 200, 1, 1, true), {360, 375});
    view->addAt(make<TexturizedMovieClip>(19, "tutorial_arrow", 24), {400, 400});
    // Runs along the row: each frame starts 20 to the right of the one before, whatever its size,
    // and the shaded picture takes the place after the last.
    double x = 24;
    for (const auto size : {OutlineImage::SIZE_94x94, OutlineImage::SIZE_120x120, OutlineImage::SIZE_156x156}) {
        const auto slot = view->addAt(make<OutlineImage>(size), {x, 605});
        slot->setContent(make<ImageURLFitted>(GuiConstants::EMPTY_MAIL(), 84, 84));
        x = slot->right() + 20;
    }
    const auto shaded = view->addAt(make<View>(), {x, 605});
    const auto picture =
        shaded->addPictureIn(GuiConstants::EMPTY_SHOP_ITEM(), shaded->addImage("cover_back_156x156"), 10);
    // Made after the cover and the picture, so that its shade falls on both.
    const auto clock = make<CircularProgressBar>(shaded, shaded->addLabel({}, TextStyle::white(28, INK), {40, 180}));
    clock->update(0.25, "3m 20s");
    const auto plug = view->add<EmptyListPlug>("No letters", GuiConstants::EMPTY_MAIL(), ImageURL::ALIGN_CENTER);
    plug->setPosition(150, 850);
    saveScreenshot("widgets_frames");
    // Checked after the screenshot, as pictures are not loaded yet when they are created. A
    // missing file would leave one of these false.
    EXPECT_TRUE(picture->isLoad() && plug->icon()->isLoad());
}

} // namespace
} // namespace qm
