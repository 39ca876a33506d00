#pragma once

#include "game/rules/fwd.hpp"
#include "view/components/image_containers.hpp"
#include "view/widgets/fitted_label.hpp"
#include "view/widgets/labeled_progress_bar.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

/// A row of the achievements list: what it is, its stars, the player's progress and the award. It takes its record at
/// any time, and follows the player's.
class AchievementTile : public TexturizedSprite {
public:
    static constexpr int LEVELS_COUNT = 5;

    const std::shared_ptr<const AchievementData>& data() const { return _data; }
    void setData(std::shared_ptr<const AchievementData> achievement);
    void showSeparator(bool visible);

protected:
    void visualize() override;

private:
    void showData();
    void updateLevels();
    std::string awardText(int level) const;

    std::shared_ptr<const AchievementData> _data;
    bool _showSeparator = true;
    Ref<Image> _separator;
    Ref<PictureHolder> _picture;
    std::vector<Ref<Image>> _stars;
    Ref<FittedLabel> _title;
    Ref<Label> _description;
    Ref<LabeledProgressBar> _progress;
    Ref<Label> _award;
};

} // namespace qm
