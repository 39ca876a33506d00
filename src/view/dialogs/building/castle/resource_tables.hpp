#pragma once

#include "view/widgets/fitted_label.hpp"
#include "view/widgets/labeled_progress_bar.hpp"
#include "view/widgets/texturized.hpp"

/// Two blocks with a column for each resource of the city on screen. Both keep themselves current.
namespace qm {

/// What is gained and spent in an hour, by source.
class ProductionTable : public TexturizedSprite {
protected:
    void visualize() override;

private:
    void showFigures();

    std::vector<Ref<FittedLabel>> _cells; ///< row by row
};

/// How full the stores are.
class StorageBars : public TexturizedSprite {
public:
    /// "66%": cut, never above 100, and 0 for a store without room.
    static std::string toPercent(int current, int max);

protected:
    void visualize() override;

private:
    struct Store {
        int resourceId;
        Ref<LabeledProgressBar> bar;
        Ref<FittedLabel> stock;
    };

    void showStocks(bool quickly);

    std::vector<Store> _stores;
};

} // namespace qm
