/*
 * Checks the base classes that dialogs, pop-ups, item tabs and the resource strip are built on.
 * Tests open a window by its key, act by tap, back key or dispatched event, and then read the
 * texts shown, the pixels or the history that a page writes about itself. City resources are
 * changed directly in the shared user model, and the strip takes them up at the next time event. A
 * second fixture starts without textures, and a gallery repeats the layouts on two screen sizes.
 */
#include "doubles.hpp"
#include "game/core/events/item.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/math_ex.hpp"
#include "game/model/city_proxy.hpp"
#include "view/windows/base_item_tab.hpp"
#include "view/windows/base_popup.hpp"
#include "view/windows/dialog.hpp"

#include <filesystem>

namespace qm::test {
namespace {

class DialogBasesTest : public DialogTest {};

TEST_F(DialogBasesTest, APageIsBuiltWhenFirstShownAndToldOfEachShowing) {
    const auto dialog = open<TabbedDialog>(TABBED, {.tabId = 0});
    // The pages are held by reference count, so that their histories can still be read after the
    // dialog has closed.
    const std::array pages{dialog->page(0), dialog->page(1), dialog->page(2)};
    tapText("Army");
    EXPECT_TRUE(shows("Page of Army") && !shows("Page of Info"));
    EXPECT_EQ(GameProxy::settings().getParams("tabbed"), "1");
    // There are three pages, so 7 is out of range and the current tab stays at 1.
    dialog->applyTab(7);
    EXPECT_EQ(dialog->currentTab(), 1);
    tapText("Info");

    back();
    // Built once, shown, left, shown again and ended: a second showing adds no "iv", and closing
    // adds "f" without a "-" before it.
    EXPECT_EQ(pages[0]->history, "iv+-+f");
    EXPECT_EQ(pages[1]->history, "iv+-f");
    // Never shown, so never initialized or built, yet still finalized with its dialog.
    EXPECT_EQ(pages[2]->history, "f");
}

TEST_F(DialogBasesTest, AVerticalMenuGivesWayToItsPages) {
    // The default tab number is -1, so the menu opens on its list of tabs and no tab is saved.
    const auto dialog = open<VerticalDialog>(MENU);
    saveScreenshot("vertical_menu");
    EXPECT_FALSE(GameProxy::settings().getParams("menu"));
    tapText("Info");
    EXPECT_TRUE(shows("Page of Info") && !shows("Forge"));

    // The first press goes from the page back to the list; only the second closes the dialog.
    back();
    EXPECT_TRUE(shows("Forge") && !shows("Page of Info"));
    back();
    EXPECT_TRUE(dialog->disposed());
}

// Gives Color(0) when the text is not shown. The object found must be a BitmapText, since the cast
// does not check it.
Color colorOf(std::vector<ShownText> shown, std::string_view text) {
    const auto found = std::ranges::find(shown, text, &ShownText::text);
    return found == shown.end() ? Color(0) : static_cast<BitmapText*>(found->object)->style().color;
}

TEST_F(DialogBasesTest, TheStripFollowsTheCityAndTurnsRed) {
    auto& resources = user().cities.begin()->second->resources;
    // The fraction is cut, not rounded: 1234.9 reads "1 234".
    resources.value.set(GameConstants::FOOD, 1234.9);
    open<TabbedDialog>(TABBED);
    EXPECT_TRUE(shows("1 234"));

    resources.value.set(GameConstants::FOOD, 123456);
    // A city whose units eat food has its figure turned red, whatever the stock.
    resources.unitsUse.set(GameConstants::FOOD, 5);
    dispatch(ManagerStream::UPDATE_TIME);
    const auto shown = texts();
    const auto number = std::ranges::find(shown, "123.4 k", &ShownText::text);
    ASSERT_NE(number, shown.end());
    EXPECT_EQ(static_cast<BitmapText*>(number->object)->style().color, ResourceHelper::DEFAULT_TEXT_COLOR_RED);

    // The same figure at the next second, once the city no longer loses food, and then a new figure.
    resources.unitsUse.set(GameConstants::FOOD, 0);
    dispatch(ManagerStream::UPDATE_TIME);
    EXPECT_EQ(colorOf(texts(), "123.4 k"), ResourceHelper::DEFAULT_TEXT_COLOR);
    resources.value.set(GameConstants::FOOD, 99);
    dispatch(ManagerStream::UPDATE_TIME);
    EXPECT_TRUE(shows("99") && !shows("123.4 k"));
}

TEST_F(DialogBasesTest, OnlyAShownDialogOverItsOpaqueBackgroundCoversTheScene) {
    const auto plain = open<PlainDialog>(PLAIN);
    EXPECT_TRUE(plain->coversScene());
    // Alpha and visibility are each put back before the next change, so that every refusal has a
    // single cause, first in the dialog itself and then in its parent.
    for (auto* object : {static_cast<DisplayObject*>(plain.get()), static_cast<DisplayObject*>(plain->parent())}) {
        object->setAlpha(0.5);
        EXPECT_FALSE(plain->coversScene());
        object->setAlpha(1);
        object->setVisible(false);
        EXPECT_FALSE(plain->coversScene());
        object->setVisible(true);
    }
    EXPECT_TRUE(plain->coversScene());
    EXPECT_FALSE(open<OutsideDialog>(OUTSIDE)->coversScene()) << "it has no background";
}

// Its picture is saved in a later turn than the tap that asks for it: the dialog may well be gone by then.
TEST_F(DialogBasesTest, AScreenshotIsSavedThoughItsDialogClosesBeforeThePictureIsReadBack) {
    class Printed : public Dialog {
        void updateLanguage() override {}
    };
    // The folder need not exist before the first picture is saved, and a directory_iterator would
    // throw on a missing one.
    const auto saved = [] {
        const auto folder = storage().files().root() / "saved";
        std::vector<std::string> names;
        if (!std::filesystem::exists(folder)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        return names;
    };
    for (const bool closes : {false, true}) {
        const auto dialog = stage().add<Printed>();
        const auto sheet = make<Sprite>();
        sheet->addQuad({0, 0, 40, 30}, 0x336699);
        // Counted anew in each round, since the second round finds the picture of the first.
        const std::size_t before = saved().size();
        dialog->print(sheet, 40, 30);
        if (closes) dialog->dispose();
        runFrames(2);
        EXPECT_EQ(saved().size(), before + 1) << (closes ? "closed at once" : "left open");
        // In the second round the dialog is disposed already, so a repeated call has to do no
        // harm.
        dialog->dispose();
    }
}

// Counts the images in the tree that carry this texture and are themselves visible. A parent's own
// flag is not asked, so a visible image inside a hidden sprite still counts.
int visibleImagesOf(const DisplayObject& root, const Texture& texture) {
    int count = 0;
    if (const auto* image = dynamic_cast<const Image*>(&root); image && image->visible() && image->texture() == texture)
        ++count;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&root)) {
        for (const auto& child : sprite->children()) count += visibleImagesOf(*child, texture);
    }
    return count;
}

// A second that changes a figure of a strip redraws that figure's room alone: the rest of the strip is drawn from what
// it keeps, as it was. The picture is the one drawn in full.
TEST_F(DialogBasesTest, AStripsChangedFigureRedrawsItsOwnRoomAlone) {
    auto& stock = user().cities.begin()->second->resources.value;
    stock.set(GameConstants::FOOD, 1234);
    const auto strip = stage().addChild(make<ResourceHelper>("Stock:"));
    const auto frame = [this] {
        advance(34ms);
        display().drawIfChanged();
    };
    // Frames without a change come first, so that the damage measured later belongs to the new
    // figure and not to the strip's arrival.
    for (int still = 0; still < 3; ++still) frame();
    ASSERT_TRUE(shows("1 234"));
    const Rect whole = strip->boundsIn(nullptr);
    // The figures differ in length, so a long one must find room and a short one must wipe out
    // what the longer one left.
    for (const double value : {1240.0, 987654.0, 5.0}) {
        stock.set(GameConstants::FOOD, value);
        dispatch(ManagerStream::UPDATE_TIME);
        frame();
        ASSERT_TRUE(shows(MathEX::numberToString(value))) << value;
        const auto damaged = display().stats().damagedPixels;
        EXPECT_GT(damaged, 0) << value;
        // A strip of 400 by 40 has 16000 pixels, so fewer than 4000 might be redrawn.
        EXPECT_LT(damaged, whole.width * whole.height / 4) << value << ": more than the figure's room";
        EXPECT_EQ(repairedAgainstWhole(), 0) << value;
    }
}

TEST_F(DialogBasesTest, AStripThatIsToldItsFiguresRoundsThemAndMarksWhatIsLacking) {
    user().cities.begin()->second->resources.unitsUse.set(GameConstants::WOOD, 5);
    const auto strip = make<ResourceHelper>("Needed:", true);
    strip->showSeparator(true);
    stage().addChild(strip);
    runFrames();
    EXPECT_EQ(visibleImagesOf(*strip, guiTexture("resource_helper_separator")), 1);

    // Unlike the strip that follows the city, this one rounds: 1234.9 reads "1 235". 99999.5 is
    // still small enough to be written in full, and only then rounds up to "100 000" instead of
    // taking the short form with a "k".
    strip->updateSingleByKey(0, 1234.9);
    strip->updateSingleByKey(1, 99999.5, true);
    // A time event must not replace the told figures with those of the city.
    dispatch(ManagerStream::UPDATE_TIME);
    EXPECT_TRUE(shows("1 235") && shows("100 000")) << "rounded, and the form chosen before rounding";
    EXPECT_EQ(colorOf(texts(), "1 235"), ResourceHelper::DEFAULT_TEXT_COLOR);
    EXPECT_EQ(colorOf(texts(), "100 000"), ResourceHelper::DEFAULT_TEXT_COLOR_RED);
    const auto lock = guiTexture("buy_general_resources_lock");
    EXPECT_EQ(visibleImagesOf(*strip, lock), 1);
    // Without the third argument the figure counts as sufficient, so the lock goes away.
    strip->updateSingleByKey(1, 10);
    EXPECT_EQ(visibleImagesOf(*strip, lock), 0);
}

TEST_F(DialogBasesTest, APopUpClosesAtItsButtonAndBesideItButNotOnIt) {
    auto popup = open<BaseMiniDialog>(PLAIN);
    EXPECT_EQ(popup->template_()->y(), 170);
    // Neither a tap on the pop-up itself nor the back key closes it.
    tap(popup->template_());
    back();
    EXPECT_FALSE(popup->disposed());
    tap(popup->template_()->close());
    EXPECT_TRUE(popup->disposed());

    CityProxy::setEditMode(true);
    popup = open<BaseMiniDialog>(PLAIN);
    // The place is chosen at opening: it stays at 262 though the mode is switched off before the
    // check. The mode is shared by the whole program, so it is reset at once.
    CityProxy::setEditMode(false);
    EXPECT_EQ(popup->template_()->y(), 262);
    // Press and release fall on the same point beside the pop-up, but another window has come
    // between them. Only a touch that both begins and ends beside it may close it.
    press({5, 5});
    PanelManager::open(Panels::WAIT_RESPONSE_DIALOG);
    release({5, 5});
    EXPECT_FALSE(popup->disposed()) << "the touch ended on something above it";
    PanelManager::close(Panels::WAIT_RESPONSE_DIALOG);
    tap(Point(5, 5));
    EXPECT_TRUE(popup->disposed());
}

TEST_F(DialogBasesTest, TheBackKeyLeavesTheDialogsUnderAnOpenPopUpAlone) {
    const auto dialog = open<VerticalDialog>(MENU);
    tapText("Info");
    PanelManager::open(Panels::ALERT_DIALOG, {.description = "Sure?", .yes = {"Yes"}, .hasCloseButton = true});
    runFrames(2);
    back();
    EXPECT_TRUE(shows("Page of Info")) << "the page under the question stays";
    // The question stays open as well: the key neither closes it nor reaches the dialog below.
    ASSERT_NE(alert(), nullptr);

    PanelManager::close(Panels::ALERT_DIALOG);
    runFrames();
    back();
    EXPECT_TRUE(shows("Forge") && !shows("Page of Info"));
    back();
    EXPECT_TRUE(dialog->disposed());
}

// Of three events only the middle one counts: the first comes before initialize(), the last after
// dispose(). The second initialize() is ignored, or the height would be 1 and a doubled listener
// would count 2.
TEST_F(DialogBasesTest, AnItemTabHearsTheInventoryFromItsInitializationToItsEnd) {
    struct Tab : BaseItemTab {
        int updates = 0;
        void updateItemsHandler() override { ++updates; }
    };
    const auto tab = show<Tab>();
    dispatch(ManagerStream::ITEM_UPDATE);
    tab->initialize(768, 600);
    tab->initialize(1, 1);
    dispatch(ManagerStream::ITEM_DELETE);
    tab->dispose();
    dispatch(ManagerStream::ITEM_UPDATE);
    EXPECT_EQ(tab->updates, 1);
    EXPECT_EQ(tab->contentHeight(), 600);
}

class ColdDialogTest : public DialogTest {
protected:
    ColdDialogTest() : DialogTest(COLD) {}

    // Compares pixel by pixel over the size of the present screen, so the earlier picture must be
    // at least as large.
    bool looksLike(const Bitmap& picture) {
        const auto now = screenshot();
        for (int y = 0; y < now.height(); ++y) {
            for (int x = 0; x < now.width(); ++x) {
                if (now.pixel(x, y) != picture.pixel(x, y)) return false;
            }
        }
        return true;
    }
};

TEST_F(ColdDialogTest, ADialogLooksTheSameWhateverBecomesOfItsTextures) {
    registerPanel<TabbedDialog>(TABBED);
    PanelManager::open(TABBED, {.tabId = 1});
    const auto page = findPanel<TabbedDialog>(TABBED)->page(1);
    // The page is initialized with its dialog, but its build and its activation wait for the
    // textures.
    EXPECT_EQ(page->history, "i");
    advance(Milliseconds(500));
    EXPECT_EQ(page->history, "iv+");
    const auto afterWaiting = screenshot();

    back();
    // The textures are loaded now, so the new page is built within the opening and needs no wait.
    EXPECT_EQ(open<TabbedDialog>(TABBED, {.tabId = 1})->page(1)->history, "iv+");
    EXPECT_TRUE(looksLike(afterWaiting));

    // A budget of 1 is far below what is in use, and the added texture gives the manager cause to
    // make room. What the dialog shows must survive that.
    TextureManager::setBudget(1);
    TextureManager::addTexture("more", solidTexture(64, 64), TextureManager::PRIORITY_LOW);
    advance(Milliseconds(2500));
    EXPECT_TRUE(looksLike(afterWaiting));

    // Both the window's graphics context and the manager's textures go, and two frames must be
    // enough to bring the same picture back.
    window().loseContext();
    TextureManager::removeAllTextuere();
    runFrames(2);
    EXPECT_TRUE(looksLike(afterWaiting));
}

TEST_F(ColdDialogTest, APopUpClosedBeforeItsTexturesCameIsNeverBuilt) {
    registerPanel<BaseSmallDialog>(PLAIN);
    PanelManager::open(PLAIN);
    // Holds the pop-up beyond its closing, so that it can be asked whether a template was ever
    // made.
    const Ref popup(findPanel<BaseSmallDialog>(PLAIN));
    PanelManager::close(PLAIN);
    advance(Milliseconds(500));
    EXPECT_FALSE(popup->template_());
}

class BasesGallery : public DialogTest, public testing::WithParamInterface<PixelSize> {
protected:
    BasesGallery() : DialogTest(LOADED, GetParam()) {}

    // Opens a pop-up, gives it a title, saves a picture and checks that it lies wholly on the
    // stage. It closes the pop-up at the end because the next one uses the same key.
    template <class T>
    void shootPopUp(const std::string& name, const std::string& title) {
        const auto window = open<T>(PLAIN)->template_();
        window->setTitle(title);
        shoot(name);
        EXPECT_TRUE(stage().bounds().contains(window->boundsIn(nullptr))) << name;
        PanelManager::close(PLAIN);
    }
    // The screen's width goes into the name, as in "tabbed_768", or the second size would
    // overwrite the pictures of the first.
    void shoot(const std::string& name) { saveScreenshot(name + "_" + std::to_string(GetParam().width)); }
};

TEST_P(BasesGallery, EveryBaseFitsTheScreen) {
    // Large figures make the strip wide, one written in full and two in the short form.
    auto& stock = user().cities.begin()->second->resources.value;
    stock.set(GameConstants::FOOD, 99999);
    stock.set(GameConstants::WOOD, 123456);
    stock.set(GameConstants::METAL, 12345678);
    open<TabbedDialog>(TABBED, {.tabId = 1});
    shoot("tabbed");
    shootPopUp<BaseSmallDialog>("popup_small", "Small");
    shootPopUp<BaseMediumDialog>("popup_medium", "A title that is far too long to fit beside the button");
    shootPopUp<BaseMiniDialog>("popup_mini", "Mini");
}

INSTANTIATE_TEST_SUITE_P(Screens, BasesGallery, testing::Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

} // namespace
} // namespace qm::test
