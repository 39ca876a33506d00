#pragma once

#include "view/components/leader_parts.hpp"
#include "view/widgets/fitted_label.hpp"
#include "view/widgets/labels.hpp"
#include "view/windows/section.hpp"

namespace qm {

struct UserDataObject;

/// One radio button of the leaders' categories.
class ItemCategory : public View {
public:
    ItemCategory(int label, std::string text) : label(label), _text(std::move(text)) {}

    void setEnable(bool selected);
    bool enable() const { return _selected; }

    const int label;
    std::function<void(ItemCategory&)> clickHandler;

protected:
    void onCreate() override;

private:
    std::string _text;
    bool _selected = false;
    Ref<Image> _enabledBtn;
    Ref<Image> _disabledBtn;
};

/// The parts of a leader's row, which the own row shares: place, emblem, name, level, city and points.
class DailyQuestRowParts : public View {
public:
    static constexpr double WIDTH = 720;
    static constexpr double HEIGHT = 150;

    explicit DailyQuestRowParts(int place) : _placeNumber(place) {}

    Ref<PlaceBadge> _place;
    Ref<EmblemSlot> _emblem;
    Ref<FittedLabel> _userName;
    Ref<Label> _level;
    Ref<FittedLabel> _city;
    Ref<View> _link;
    Ref<Label> _points;

    void setLink(Point position);
    void setPoints(const std::string& text);

protected:
    void onCreate() override;

private:
    int _placeNumber;
};

/// A row of the list, built once from its record and place.
class DailyQuestRatingTile : public DailyQuestRowParts {
public:
    DailyQuestRatingTile(std::shared_ptr<UserDataObject> record, int place)
        : DailyQuestRowParts(place), _record(std::move(record)) {}

protected:
    void onCreate() override;

private:
    std::shared_ptr<UserDataObject> _record;
};

/// The leaders of today's contest or of the last one, and the player's own standing over them.
class DailyQuestRatingTab : public Section {
public:
    static constexpr int RATING_CATEGORY_CURRENT = 1;
    static constexpr int RATING_CATEGORY_LAST = 2;
    static constexpr int RATING_LENGTH = 100;

protected:
    void visualize() override;
    void onActivate() override;

private:
    void categoryClickHandler(ItemCategory& button);
    void updateCategory();
    void createTiles();
    void updateControls(const UserDataObject* own = nullptr);
    void showOwnPlace(int place);
    void onListNotice(int category);
    const UserDataObject* ownRecord() const;
    std::string previousPoints() const;
    void goTo(Point position);

    int _category = RATING_CATEGORY_CURRENT;
    std::vector<Ref<ItemCategory>> _buttons;
    bool _requested[3]{};
    Ref<View> _myRating;
    Ref<DailyQuestRowParts> _own;
    Ref<View> _emptyRating;
    Ref<ScrollContainer> _scroll;
    Ref<View> _emptyList;
    std::vector<Ref<DailyQuestRatingTile>> _rows;
};

} // namespace qm
