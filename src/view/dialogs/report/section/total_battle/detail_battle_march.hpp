#pragma once

#include "view/dialogs/report/section/march_block.hpp"

namespace qm {

/// One march of a battle: its losses over its unit rows, then its leader.
class DetailBattleMarch : public MarchBlock {
public:
    /// Units a row.
    static constexpr int CELL = 1;

    DetailBattleMarch(model::MarchRef march, std::shared_ptr<const model::BattleMail> mail, int typeLocationLeft,
                      model::Side info, int minRow = 1, bool showDied = true, bool isBotAttacker = false)
        : MarchBlock(std::move(march), std::move(mail), typeLocationLeft, std::move(info), showDied, isBotAttacker),
          _minRow(minRow) {}

    /// The header's leading text; after the build it replaces the whole header.
    void setLabel(std::string label);
    /// Accepted for its callers; it changes nothing.
    void setIsOwnMilitary(bool) {}

    /// Rows of room: `minRow`, or for 1 the march's own shown units, at least one.
    static int rowsOf(const model::MarchBattleObject& march, int minRow);
    /// The header's text for a leading text and the losses of the listed units.
    std::string headerText() const;

    Label* header() const { return _header.get(); }

protected:
    void visualize() override;

private:
    int _minRow;
    std::string _label;
    bool _labelSet = false;
    Ref<Label> _header;
};

} // namespace qm
