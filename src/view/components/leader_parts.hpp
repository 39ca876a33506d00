#pragma once

#include "platform/base/geometry.hpp"
#include "view/widgets/view.hpp"

#include <initializer_list>
#include <string>
#include <string_view>

// The parts that the rows of the leader lists share: the ratings, the daily mission's and the event's.
namespace qm {

struct AllianceDataObject;

/// The place of a row. The first three have their trophy or medal; the number is always written, but for a medal.
class PlaceBadge : public View {
public:
    enum class Style {
        /// "rating_icon_gold", "_silver", "_bronze", the gold one dimmed above 3, with the number under it.
        TROPHY_NUMBER_UNDER,
        /// The same with the number over the trophy.
        TROPHY_NUMBER_OVER,
        /// "rating_gold", "_silver", "_bronze" alone on "level_location_back" for 1 to 3, else the number on it.
        MEDAL,
        /// The number on "level_location_back" for every place, 0 included: the player's own row.
        NUMBER,
    };
    static constexpr double DIMMED = 0.6;
    static constexpr int LAST_MEDAL = 3;

    PlaceBadge(Style style, int place) : _style(style), _place(place) {}

    void setPlace(int place);
    int shownPlace() const { return _place; }

protected:
    void onCreate() override;

private:
    void show();

    Style _style;
    int _place;
    Ref<Image> _back;
    Ref<Image> _medal;
    Ref<Label> _number;
};

/// An alliance's emblem at 0.8 of its size, or "default_alliance_icon", centred on a square slot. A tap on an emblem,
/// which counts only when the touch never moved, asks for the information of the alliance that `tapped` names; the
/// default icon, and an emblem without such an alliance, take no taps.
class EmblemSlot : public View {
public:
    static constexpr double EMBLEM_SCALE = 0.8;

    explicit EmblemSlot(double side) : _side(side) {}

    /// `arms` is the emblem's full address; empty for the default icon. `tapped` 0 or less for no tap.
    void show(const std::string& arms, int tapped);
    /// The emblem of the alliance, which its own tap asks for; the default icon for none or a record without an id.
    void show(const AllianceDataObject* alliance);

protected:
    void onCreate() override;

private:
    double _side;
    Ref<DisplayObject> _picture;
};

/// Whose tag a name carries.
enum class TagRule {
    /// A member: the alliance's id is above 0.
    MEMBER,
    /// The alliance has a name that is not empty.
    NAMED,
};

/// "[TAG] " and then the name when the rule holds for the alliance, else the name alone.
std::string taggedName(const AllianceDataObject* alliance, TagRule rule, const std::string& name);

/// Plays the click, closes the dialogs, and takes the player to the place: the world map on screen centres on it, else
/// the world map opens there.
void goToPositionFrom(std::initializer_list<std::string_view> dialogs, Point position);

} // namespace qm
