#pragma once

#include "platform/kit/list.hpp"
#include "view/widgets/view.hpp"

namespace qm {

struct NewsData {
    int id = -1; ///< 0 or below is an empty tile
    bool isRead = true;
};

/// One tile of the news strip. An empty one cannot be selected.
class NewsTileItemRenderer : public ViewOf<ListItemRenderer> {
public:
    static constexpr int SIDE = 180;

    void setData(const NewsData& news);
    void setSelected(bool selected) override;

protected:
    void initialize() override;
    void trigger() override;

private:
    bool isEmpty() const { return _id <= 0; }
    void showBackground();

    int _id = -1;
    Ref<Image> _background, _outline, _mark;
    Ref<ImageURL> _icon;
};

} // namespace qm
