#pragma once

#include "view/dialogs/report/section/march_block.hpp"

namespace qm {

/// One march that a spy saw, or a help report's march: its leader at the left, its troops beside.
class DetailSpyMarch : public MarchBlock {
public:
    static constexpr double TROOPS_X = 394;

    DetailSpyMarch(model::MarchRef march, std::shared_ptr<const model::BattleMail> mail, int typeLocationLeft,
                   model::Side info, int minRow = 1, bool showDied = true, bool isBotAttacker = false)
        : MarchBlock(std::move(march), std::move(mail), typeLocationLeft, std::move(info), showDied, isBotAttacker) {
        (void)minRow;
    }

    /// The title of the troop column before its count.
    std::string troopsTitle() const;
    Label* troopsLabel() const { return _troops.get(); }

protected:
    void visualize() override;
    /// Reports the height of a block that drew no boost line; one that drew some reports it after the last of them.
    virtual void dispatchValidate();

private:
    Ref<Label> _troops;
};

} // namespace qm
