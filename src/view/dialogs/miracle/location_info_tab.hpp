#pragma once

#include "game/protocol/records/alliance.hpp"
#include "view/widgets/image_url.hpp"
#include "view/windows/base_item_tab.hpp"

namespace qm {

class BookmarkToggle;
class ScrollContainer;

/// The help page over the info tab: a title and a text that scrolls.
class LocationInfoDescription : public TexturizedSprite {
public:
    LocationInfoDescription(std::string title, std::string text) : _title(std::move(title)), _text(std::move(text)) {}

    double contentWidth = 0;
    double contentHeight = 0;

    /// Removes and disposes the page.
    void clickBackHandler();

protected:
    void visualize() override;

private:
    std::string _title;
    std::string _text;
};

/// The wonder's or obelisk's picture on its moor, its place with a bookmark button, the title and description, the
/// rating that its level gives the alliance, the owner, and the help strip.
class LocationInfoTabUI : public TexturizedSprite {
public:
    static constexpr LocalEvent<> VALIDATED{"validated"};
    static constexpr LocalEvent<std::shared_ptr<LocationInfoDataObject>> HELP_CLICKED{"helpClicked"};
    /// Of the back illustration, which every part is placed from; also the band left for it when it fails to load.
    static constexpr double BACK_HEIGHT = 400;

    LocationInfoTabUI(std::shared_ptr<LocationInfoDataObject> info, int width, int height)
        : _info(std::move(info)), _width(width), _height(height) {}

    bool built() const { return _built; }
    BookmarkToggle* bookmarkButton() const { return _bookmark.get(); }
    ImageURL* emblem() const { return _emblem.get(); }

protected:
    void visualize() override;

private:
    void build(double backHeight);
    bool isOwnAlliance() const;

    std::shared_ptr<LocationInfoDataObject> _info;
    int _width;
    int _height;
    bool _built = false;
    Ref<ImageURL> _back;
    Ref<BookmarkToggle> _bookmark;
    Ref<ImageURL> _emblem;
};

/// The first tab of the wonder dialog. Its help page lies over the tab and the host's tab bar.
class LocationInfoTab : public BaseItemTab {
public:
    static constexpr LocalEvent<std::string> INFO_SECTION_ADDED{"infoSectionAdded"};
    static constexpr LocalEvent<> INFO_SECTION_REMOVED{"infoSectionRemoved"};

    LocationInfoTab(std::shared_ptr<LocationInfoDataObject> info, std::vector<int> labels)
        : BaseItemTab({}, std::move(labels)), _info(std::move(info)) {}

    void initialize(int contentWidth, int contentHeight) override;
    void back() override;
    bool helpShown() const { return _description != nullptr; }
    LocationInfoTabUI* view() const { return _view.get(); }

protected:
    void onDispose() override;

private:
    void showHelp();

    std::shared_ptr<LocationInfoDataObject> _info;
    Ref<ScrollContainer> _scroll;
    Ref<LocationInfoTabUI> _view;
    Ref<LocationInfoDescription> _description;
};

/// A location's type name in capitals, for a wonder with its level: "WONDER (Lv. 3)".
std::string locationTitle(const LocationInfoDataObject& info);

} // namespace qm
