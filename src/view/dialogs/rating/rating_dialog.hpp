#pragma once

#include "view/dialogs/rating/rating_tiles.hpp"
#include "view/widgets/simple_combo_box.hpp"
#include "view/windows/base_dialog_tab.hpp"

namespace qm {

namespace model {
struct RatingInfo;
}

/// The rating lists: a category and a type picker, the headline, the player's own tile and a row for every entry.
class RatingTab : public Section {
public:
    /// Redraws the rows and the own tile from the table of the current choice.
    void updateIcons();

protected:
    void initialize() override { _initialized = true; }
    void visualize() override;
    void finalize() override;

private:
    void onCategoryChange(const ComboBoxRow& row);
    void onTypeChange(const ComboBoxRow& row);
    void updateRatings();
    void updateTileUser();
    void updateTime();
    void onListNotice(bool tournament);
    void goTo(Point position, bool row);
    const model::RatingInfo* tableOfChoice() const;

    int _typeRating = 1;
    int _idRating = 1;
    bool _initialized = false;
    /// The type picker is moved to total by the page itself, which is no choice of the player's.
    bool _movingType = false;
    const model::RatingInfo* _ratingInfo = nullptr;
    std::int64_t _timeUpdate = 0;

    Ref<Label> _caption;
    Ref<SimpleComboBox> _idComboBox;
    Ref<SimpleComboBox> _typeComboBox;
    Ref<MyRatingTile> _userTile;
    Ref<ScrollContainer> _scroll;
    std::vector<Ref<RatingTile>> _tilesList;
};

class RatingDialog : public BaseDialogTab {
protected:
    void initialize() override;
};

} // namespace qm
