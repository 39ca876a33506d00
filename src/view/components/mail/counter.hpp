#pragma once

#include "view/widgets/texturized.hpp"

namespace qm {

/// The number of unread things on an entry or a tab: a number on a plate that widens for it and never narrows again.
class Counter : public TexturizedSprite {
public:
    static constexpr double TEXT_SIZE = 40;

    /// May come before the badge has built itself; it shows once it has.
    void setAmount(int amount);
    int amount() const { return _amount; }

protected:
    void visualize() override;

private:
    void showAmount();

    int _amount = 0;
    Ref<SlicedImage> _back;
    Ref<Label> _label;
};

} // namespace qm
