#pragma once

#include "view/components/requirement_slot.hpp"
#include "view/dialogs/building/progress_block.hpp"
#include "view/dialogs/building/research/research_blocks.hpp"

namespace qm {

struct ResearchData;
namespace model {
struct QueueResearch;
}

/// The card of one research: its picture and level, what it does, and one block of action beside the picture: the
/// price, the work under way, what is missing, or the sign of the highest level. It turns the blocks' taps into the
/// page events of ResearchEvent. The tab makes it anew for each research that is opened.
class ResearchItemView : public TexturizedSprite {
public:
    ResearchItemView(double contentWidth, double contentHeight, std::shared_ptr<const ResearchData> record)
        : _contentWidth(contentWidth), _contentHeight(contentHeight), _record(std::move(record)) {}

    void createView();
    void updateBaseInfo(const std::shared_ptr<model::QueueResearch>& head, bool hasTask, int runningId,
                        int nextExperience);
    void updateGraphics(bool hasTask, bool showPrice, int runningId);
    void updateProgress(const std::shared_ptr<model::QueueResearch>& head, bool quickly = true);
    void updateObtainsInfo(const RequirementSlots& icons);
    void resetResourcesInfo(int premiumPrice);
    void initResource(int index, int amount, int resourceId, int stock) {
        _resourceBlock->addItem(index, amount, resourceId, stock);
    }
    void updateResources(int index, int price, int count, int stock) {
        _resourceBlock->updateItem(index, price, count, stock);
    }
    void keepResources(const std::vector<int>& indexes) { _resourceBlock->keepItems(indexes); }
    void updateLabel();
    void updateResearchesLevel() { updateLabel(); }
    void updateTutorial(bool play);

    const std::shared_ptr<const ResearchData>& researchData() const { return _record; }
    ResourceBlock& resourceBlock() const { return *_resourceBlock; }
    ProgressBlock& progressBlock() const { return *_progressBlock; }
    ObtainsBlock& obtainsBlock() const { return *_obtainsBlock; }
    MaxLevelBlock& maxLevelBlock() const { return *_maxLevelBlock; }
    InformationBlock& informationBlock() const { return *_informationBlock; }

    /// Where the blocks of text stand while a block with buttons shows, and while none does.
    static constexpr std::array<double, 4> PLACES_WITH_BUTTONS{380, 570, 570, 600};
    static constexpr std::array<double, 4> PLACES_WITHOUT{280, 470, 470, 500};

protected:
    void onDispose() override;

private:
    int level() const;
    void placeVertically();
    void onSelect(const std::string& type);

    double _contentWidth;
    double _contentHeight;
    std::shared_ptr<const ResearchData> _record;
    Ref<Sprite> _holder;
    Ref<ResourceBlock> _resourceBlock;
    Ref<IconBlock> _iconBlock;
    Ref<ProgressBlock> _progressBlock;
    Ref<ObtainsBlock> _obtainsBlock;
    Ref<MaxLevelBlock> _maxLevelBlock;
    Ref<InformationBlock> _informationBlock;
    Ref<PowerBlock> _powerBlock;
    Ref<XPBlock> _xpBlock;
    Ref<ResearchBlock> _researchBlock;
};

} // namespace qm
