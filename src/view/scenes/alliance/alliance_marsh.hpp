#pragma once

#include "view/scenes/world/march_line.hpp"
#include "view/scenes/world/world_marsh_manager.hpp"

namespace qm {

namespace model {
struct Task;
}

/// One of the player's marches on the alliance map: a line of short arrows from the home city to the target, a mark on
/// the target and the army's mark, which walks the line as the march's time runs.
class AllianceMarsh : public MarchFigure {
public:
    static constexpr int LINE_WIDTH = 36;
    static constexpr int LINE_HALF_HEIGHT = 5;
    static constexpr int DISTANCE = 10;
    static constexpr int ADD_R = 80;
    static constexpr int ADD_D = 10;
    static constexpr MarchLineMetrics METRICS{.tileLength = LINE_WIDTH,
                                              .tileOffset = -LINE_HALF_HEIGHT,
                                              .clipMargin = ADD_R,
                                              .endTolerance = ADD_D,
                                              .wholeBelow = 5000};

    /// The maker that the alliance map gives its march manager.
    static Ref<MarchFigure> create(std::shared_ptr<model::QueueMarch> march, const MarchLayers& layers);

    AllianceMarsh(std::shared_ptr<model::QueueMarch> march, MarchLayers layers)
        : _march(std::move(march)), _layers(std::move(layers)) {}

    const std::string& key() const override;
    void update() override;
    void updateLine(const Rect& visible) override;
    void finalise() override;

    // What it shows, for its tests.
    const MarchLine* line() const { return _line.get(); }
    const Sprite* army() const { return _army.get(); }
    const Image* target() const { return _target.get(); }
    /// Where the army is bound: where it stands once its move of this second is done.
    Point armyGoal() const { return _goal; }

protected:
    void onCreate() override;
    void onDispose() override { finalise(); }

private:
    void createLine();
    void moveArmy(bool firstPlacement);

    std::shared_ptr<model::QueueMarch> _march;
    MarchLayers _layers;
    std::shared_ptr<model::Task> _task;
    std::optional<MarchLineEnds> _ends; ///< none for a march to its own home
    Point _home;
    Ref<MarchLine> _line;
    Ref<Sprite> _army;
    Ref<Image> _target;
    Point _goal;
    Rect _visible;
    bool _finalised = false;
};

} // namespace qm
