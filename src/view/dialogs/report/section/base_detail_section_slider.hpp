#pragma once

#include "view/dialogs/report/section/report_section.hpp"

namespace qm {

/// A bar whose button unfolds a list of march blocks below it and folds it away again, in 0.4 s. The blocks are made
/// at each unfolding and dropped at each folding. It reports at its build and on every step of the motion.
class BaseDetailSectionSlider : public TexturizedSprite {
public:
    static constexpr int WIDTH = 720;
    static constexpr int HEIGHT = 60;
    static constexpr double SECONDS = 0.4;

    explicit BaseDetailSectionSlider(ReportRef report) : _report(std::move(report)) {}

    bool expanded() const { return _expanded; }
    bool isAnimated() const { return _isAnimated; }
    /// The height of the unfolded part as it is now.
    double clipHeight() const { return _clipHeight; }
    Sprite* sectionContent() const { return _sectionContent.get(); }
    Button* toggle() const { return _button.get(); }

protected:
    void visualize() override;
    void onDispose() override;
    /// The list of the report's marches; it reports once it is built.
    virtual Ref<Sprite> makeSectionContent() = 0;

    ReportRef _report;

private:
    void toggled();
    void addSectionContent();
    void contentValidated();
    void collapse();
    void tweenClipTo(double height, std::function<void()> done);
    void clear();
    void setClipHeight(double height);
    void showState();

    bool _expanded = false;
    bool _isAnimated = false;
    double _clipHeight = 0;
    Ref<Sprite> _clip;
    Ref<Sprite> _sectionContent;
    Ref<Button> _button;
    Ref<Label> _caption;
    Ref<Image> _arrow;
};

} // namespace qm
