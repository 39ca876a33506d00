/*
 * Draws a bar that unfolds a list below itself and folds it away. A press flips the state and then
 * either builds the content or starts the folding; the opening motion waits for the content's own
 * VALIDATED event, because its height is needed as the target. Both motions run through
 * tweenClipTo(), which changes the height of the clip around the content. _isAnimated is set from
 * the press to the end of the motion and blocks the button meanwhile.
 */
#include "view/dialogs/report/section/base_detail_section_slider.hpp"

#include "game/language/battle_report_dialog.hpp"
#include "platform/display/tween.hpp"

namespace qm {

namespace {

constexpr double BODY_WIDTH = 768;
constexpr Color CAPTION = 0xFCEFCC;

} // namespace

void BaseDetailSectionSlider::visualize() {
    // Centres the bar in the body: (768 - 720) / 2 = 24 on either side.
    const double x = (BODY_WIDTH - WIDTH) / 2;
    addStretched("demolish_building_back", {x, 0, WIDTH, HEIGHT});
    _button = addButton("btn_help_enabled", "btn_help_pressed", &BaseDetailSectionSlider::toggled);
    _button->setName("detailsToggle");
    _button->setSize({WIDTH - 20, HEIGHT - 10});
    _button->setPosition({x + 10, 5});
    _arrow = addImage("ico_arrow_down_btn");
    _arrow->setTouchable(false);
    _caption = addLabel(Language::battleReportDialog::showMore(), TextStyle::white(30, CAPTION));
    _caption->setTouchable(false);
    _clip = add<Sprite>();
    _clip->setY(HEIGHT);
    setClipHeight(0);
    showState();
    raise(ReportEvent::VALIDATED);
}

// _clip is null until visualize() has run, and without it there is no motion to stop.
void BaseDetailSectionSlider::onDispose() {
    // At once, without motion and without a report.
    if (_clip) Tween::killValues(this);
    _sectionContent = nullptr;
    TexturizedSprite::onDispose();
}

void BaseDetailSectionSlider::showState() {
    namespace Texts = Language::battleReportDialog;
    _arrow->setTexture(guiTexture(_expanded ? "ico_arrow_up_btn" : "ico_arrow_down_btn"));
    _caption->setText(_expanded ? Texts::hideMore() : Texts::showMore());
    const Rect bar((BODY_WIDTH - WIDTH) / 2, 0, WIDTH, HEIGHT);
    // Arrow and caption are centred as a pair, anew at each change since the two captions can
    // differ in width. An arrow of 30 and a text of 138 make 180, so the arrow starts at 24 + (720
    // - 180) / 2 = 294.
    const double width = _arrow->width() + 12 + _caption->textSize().width;
    place(_arrow).x(bar.x + (bar.width - width) / 2).centerVertically(bar);
    place(_caption).rightOf(_arrow, 12).centerVertically(bar);
}

void BaseDetailSectionSlider::setClipHeight(double height) {
    _clipHeight = std::max(0.0, height);
    _clip->setClipRect(Rect(0, 0, BODY_WIDTH, _clipHeight));
    _clip->setVisible(_clipHeight > 0);
}

void BaseDetailSectionSlider::toggled() {
    // A press during the motion is dropped, not kept for later.
    if (_isAnimated) return;
    _expanded = !_expanded;
    showState();
    if (_expanded) {
        addSectionContent();
    } else {
        collapse();
    }
}

void BaseDetailSectionSlider::addSectionContent() {
    _isAnimated = true;
    _sectionContent = makeSectionContent();
    // Attached before addChild(), so that a report raised while the content is being added is not
    // missed. The content must report: until it does, no motion starts and the button stays
    // blocked.
    listen(_sectionContent, ReportEvent::VALIDATED, &BaseDetailSectionSlider::contentValidated);
    _clip->addChild(_sectionContent);
}

void BaseDetailSectionSlider::contentValidated() {
    if (!_sectionContent) return;
    tweenClipTo(_sectionContent->height(), [this] {
        _isAnimated = false;
        raise(ReportEvent::VALIDATED);
    });
}

void BaseDetailSectionSlider::collapse() {
    _isAnimated = true;
    Tween::killValues(this);
    // The content is dropped at the end of the motion, so the blocks stay in view while they fold
    // away.
    tweenClipTo(0, [this] { clear(); });
}

void BaseDetailSectionSlider::tweenClipTo(double height, std::function<void()> done) {
    // Each step moves what stands below; the tween ends with this slider's scope.
    TweenValue clip{.name = "clipHeight",
                    .get = [this] { return _clipHeight; },
                    .set = [this](double value) { setClipHeight(value); },
                    .to = height};
    Tween::startValues(scope(), this, SECONDS,
                       {.values = {std::move(clip)},
                        .ease = Ease::LINEAR,
                        .onUpdate = [this] { raise(ReportEvent::VALIDATED); },
                        .onComplete = std::move(done)});
}

void BaseDetailSectionSlider::clear() {
    Tween::killValues(this);
    setClipHeight(0);
    if (_sectionContent) {
        // Listeners go before the disposal, so the content cannot call back into
        // contentValidated() while it is being taken down.
        _sectionContent->removeAllListeners();
        _sectionContent->dispose();
        _sectionContent = nullptr;
    }
    _isAnimated = false;
    raise(ReportEvent::VALIDATED);
}

} // namespace qm
