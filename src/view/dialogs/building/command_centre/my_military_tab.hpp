#pragma once

#include "platform/base/numbers.hpp"
#include "view/windows/section.hpp"

#include <map>

namespace qm {

class EmptyUI;

/// The counts of one unit type, or of all of them, across the columns of the army page.
struct ArmyCounts {
    int city = 0;           ///< at home in the city on screen
    int stash = 0;          ///< hidden there
    int allies = 0;         ///< other players' troops standing at the player's places
    int reinforcements = 0; ///< his squads standing elsewhere
    int onTheWay = 0;       ///< in his marches, of every city and direction
    /// Each column and the total are held at the greatest `int`, whatever counts a server sends.
    int total() const { return saturatingSum(city, stash, allies, reinforcements, onTheWay); }
    void add(int ArmyCounts::*column, int count) { this->*column = saturatingSum(this->*column, count); }
};

/// One line of the army page: a unit's picture and level, its total in the title, and the five counts. Without a
/// picture it is the line of sums.
class MyMilitaryTabTileUI : public TexturizedSprite {
public:
    static constexpr double WIDTH = 720;
    static constexpr double HEIGHT = 160;

    MyMilitaryTabTileUI(std::string title, ArmyCounts counts, std::string pictureUrl = {}, std::string level = {})
        : _title(std::move(title)), _counts(counts), _pictureUrl(std::move(pictureUrl)), _level(std::move(level)) {}

    const ArmyCounts& counts() const { return _counts; }
    /// Null before the build; the values left to right: city, stash, allies, reinforcements, on the way.
    Label* textName() const { return _textName.get(); }
    Label* value(int column) const;
    Label* textMilitaryTotal() const { return _total.get(); }

protected:
    void visualize() override;

private:
    std::string _title;
    ArmyCounts _counts;
    std::string _pictureUrl;
    std::string _level;
    Ref<Label> _textName;
    Ref<Label> _total;
    std::vector<Ref<Label>> _values;
};

/// The command centre's page of the whole army: a line for each kind of unit on the player's side anywhere, with where
/// it stands, and a line of sums; a plug when there is none. It offers nothing to do.
class MyMilitaryTab : public Section {
public:
    bool showResources() const override { return false; }
    void clickBackHandler() override { applyTabHandler(-1); }

    /// Unit id to counts, over every unit type of the rules and every one that the model holds.
    static std::map<int, ArmyCounts> gather();

    const std::vector<Ref<MyMilitaryTabTileUI>>& rows() const { return _rows; }
    EmptyUI* plug() const { return _plug.get(); }
    int rebuilds() const { return _rebuilds; }

protected:
    void visualize() override;
    void onActivate() override;

private:
    void rebuildSoon();
    void updateSoilders();

    std::vector<Ref<MyMilitaryTabTileUI>> _rows;
    Ref<EmptyUI> _plug;
    Token _pending;
    int _rebuilds = 0;
};

} // namespace qm
