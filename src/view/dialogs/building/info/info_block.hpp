#pragma once

#include "view/widgets/fitted_label.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

/// A heading over three figures of the city, which it keeps current: for barracks the room for training, and for any
/// other building type the population.
class InfoBlock : public TexturizedSprite {
public:
    /// Without a `title` it has that of its type.
    explicit InfoBlock(int type, std::string title = {}) : _type(type), _title(std::move(title)) {}

protected:
    void visualize() override;

private:
    void updateBarrackInfo();
    void updateResourseInfo();

    int _type;
    std::string _title;
    std::vector<Ref<FittedLabel>> _figures;
};

} // namespace qm
