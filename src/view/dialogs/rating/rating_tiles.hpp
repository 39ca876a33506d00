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

/// One entry of a rating list. It takes its place in the list at once, but builds its parts only once it is wanted
/// (when it comes near the list's view), so that a long list opens at the cost of the rows that are seen.
class RatingTile : public RatingRowParts {
public:
    RatingTile(std::shared_ptr<UserDataObject> entry, int reward, int type, int category)
        : _entry(std::move(entry)), _reward(reward), _type(type), _category(category) {}

    /// Builds the row now, or as soon as its textures are in.
    void want();
    bool built() const { return _built; }

    double width() const override { return WIDTH; }
    double height() const override { return HEIGHT; }

protected:
    void visualize() override;

private:
    void build();
    void updateAllianceLanguge();
    void createAllianceIcons();

    bool _wanted = false;
    bool _visualized = false;
    bool _built = false;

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
