#pragma once

#include "view/components/leader_parts.hpp"
#include "view/widgets/fitted_label.hpp"
#include "view/widgets/labels.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

struct UserDataObject;

/// The parts of a rating row, which the own tile shares: place, emblem, names, level and city, value and reward.
class RatingRowParts : public TexturizedSprite {
public:
    static constexpr double WIDTH = 720;
    static constexpr double HEIGHT = 150;

    /// Where the value block stands: over the reward, or in the middle of the row.
    void placeValue(bool high);
    /// Shows `rating` or `ratingPower` with the value; neither with `none`.
    void showValue(bool power, double value, bool none = false);
    /// Above 0 it shows, and the value goes high.
    void showReward(int crystals);
    /// The place with its medal.
    void showPlace(int place) { _place->setPlace(place); }

    Ref<PlaceBadge> _place;
    Ref<Image> _frame;
    Ref<EmblemSlot> _emblem;
    Ref<FittedLabel> _userName;
    Ref<FittedLabel> _allianceName;
    Ref<View> _userInfo;
    Ref<Label> _level;
    Ref<FittedLabel> _city;
    Ref<View> _link;
    /// An icon at the row's right edge, and its figure before it.
    struct ValueBlock {
        Ref<View> block;
        Ref<Image> icon;
        Ref<Label> text;

        void setVisible(bool shown) const { block->setVisible(shown); }
        void setText(std::string value) const;
    };
    ValueBlock _rating;
    ValueBlock _ratingPower;
    ValueBlock _crystals;
    Ref<Image> _separator;

protected:
    void visualize() override;

    /// Puts a coordinates link into the holder, in place of the one there was.
    void setLink(std::optional<Point> position, const std::string& text = {});

private:
    ValueBlock valueBlock(std::string_view icon);
};

/// One entry of a rating list.
class RatingTile : public RatingRowParts {
public:
    RatingTile(std::shared_ptr<UserDataObject> entry, int reward, int type, int category)
        : _entry(std::move(entry)), _reward(reward), _type(type), _category(category) {}

protected:
    void visualize() override;

private:
    void updateAllianceLanguge();
    void createAllianceIcons();

    std::shared_ptr<UserDataObject> _entry;
    int _reward;
    int _type;
    int _category;
};

/// The player's own tile over the list, with its marking background and the text for a player outside any alliance.
class MyRatingTile : public RatingRowParts {
public:
    /// The identity: emblem, names, and the content that the category shows.
    void updateAllianceData(int category);
    /// The values of a table's category, then the identity.
    void updateLanguge(int type, int category, int place, double value);

protected:
    void visualize() override;

private:
    void updateTileElements(int category, bool shown);

    Ref<Label> _noAllianceText;
    bool _linked = false;
};

} // namespace qm
