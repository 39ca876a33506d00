/*
 * Opens a skin preview over the shop at two screen sizes, checks that the skin's name is shown,
 * and makes sure that back closes the preview alone.
 */
#include "view/dialogs/skin_preview/preview_skin_dialog.hpp"

#include "game/core/panels/shop.hpp"
#include "game/language/items_mr.hpp"
#include "support/dialog/dialog_test.hpp"

namespace qm {
namespace {

class PreviewSkinDialogTest : public test::DialogTest, public testing::WithParamInterface<PixelSize> {
protected:
    PreviewSkinDialogTest() : DialogTest(LOADED, GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Screens, PreviewSkinDialogTest, testing::Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(PreviewSkinDialogTest, LeavesTheShopBelowAsItIs) {
    constexpr int SKIN = 115;
    // Opened first so that it lies under the preview; back must dispose the upper dialog and leave
    // this one open.
    const auto shop = open<BaseDialog>(Panels::SHOP_ITEM_DIALOG);
    const auto preview = open<PreviewSkinDialog>(Panels::PREVIEW_SKIN_DIALOG, {SKIN});
    saveScreenshot("skin_preview_" + std::to_string(GetParam().width));
    EXPECT_TRUE(shows(Language::itemsMR::name(SKIN)));

    back();
    EXPECT_TRUE(preview->disposed());
    EXPECT_FALSE(shop->disposed());
}

} // namespace
} // namespace qm
