/*
 * Builds the buttons that stay selected, the group that keeps one of them on, and the sliding
 * switch. The group follows its members through their change events, and its own calls to
 * setSelected can come back through onMemberChange, so select records the new choice before it
 * touches a button. The switch keeps two states: the selection, which flips at once, and the
 * thumb's share of its way, which a drag sets or a tween moves and refresh lays out.
 */
#include "platform/kit/toggles.hpp"

#include "platform/base/numbers.hpp"
#include "platform/kit/scroller.hpp"

namespace qm {
namespace {

constexpr double CHECK_BOX_GAP = 10;
constexpr double SWITCH_GLIDE_SECONDS = 0.15;

} // namespace

ToggleButton::ToggleButton(Skin up, Skin selected) : ToggleButton() {
    setSkin(ButtonState::UP, std::move(up));
    setSkin(ButtonState::SELECTED, std::move(selected));
}

CheckBox::CheckBox(Skin unchecked, Skin checked) {
    setIcon(std::move(unchecked));
    setIcon(ButtonState::SELECTED, std::move(checked));
    setGap(CHECK_BOX_GAP);
    setHorizontalAlign(HorizontalAlign::LEFT);
}

// It selects instead of toggling, so a tap on a selected radio leaves it on. A listener may
// dispose the button during the event, hence the check after it.
void Radio::trigger() {
    raise(Events::TRIGGERED);
    if (!disposed()) setSelected(true);
}

// A null button or one already in the group is ignored.
void ToggleGroup::add(const Ref<Button>& button) {
    if (!button || std::ranges::any_of(_members, [&](const Member& each) { return each.button == button.get(); }))
        return;
    // Ahead of the button's other listeners, so that they find the group up to date.
    constexpr int FIRST = std::numeric_limits<int>::max();
    auto listener = button->on(
        scope(), Events::CHANGE, [this, &member = *button] { onMemberChange(member); }, FIRST);
    // The member is listed before it is selected, so that a listener of `changed` gets its index
    // and not -1.
    _members.push_back({button, listener});
    if (button->isSelected() || (_required && !_selected)) select(button.get());
}

void ToggleGroup::remove(const Ref<Button>& button) {
    const auto member = std::ranges::find_if(_members, [&](const Member& each) { return each.button == button.get(); });
    if (member == _members.end()) return;
    member->listener.cancel();
    _members.erase(member);
    // The listener is already cancelled, so switching the removed button off does not come back
    // here. The first of those left takes over if a selection is required; with none left, nothing
    // is selected.
    if (_selected == button.get()) setSelectedIndex(_required ? 0 : -1);
}

int ToggleGroup::selectedIndex() const {
    int index = 0;
    for (const Member& member : _members) {
        // Disposed members are not counted, so the index agrees with setSelectedIndex, which drops
        // them first.
        if (!member.button) continue;
        if (member.button == _selected) return index;
        ++index;
    }
    return -1;
}

void ToggleGroup::setSelectedIndex(int index) {
    std::erase_if(_members, [](const Member& each) { return !each.button; });
    // An index out of range clears the selection, even while one is required.
    select(index >= 0 && index < std::ssize(_members) ? _members[index].button.get() : nullptr);
}

void ToggleGroup::select(Button* button) {
    Button* former = _selected.get();
    if (former == button) return;
    // Set before the buttons change: onMemberChange then finds that the former is no longer the
    // selected one and does not switch it on again.
    _selected = button;
    if (former) former->setSelected(false);
    // A listener of the former button may have selected another meanwhile, and that choice stands.
    if (button && _selected == button) button->setSelected(true);
    changed.emit();
}

void ToggleGroup::onMemberChange(Button& button) {
    if (button.isSelected()) {
        select(&button);
    } else if (_selected == &button) {
        // Switching it back on ends in select with the same button, which returns without raising
        // `changed`.
        _required ? button.setSelected(true) : select(nullptr);
    }
}

ToggleSwitch::ToggleSwitch(Skin offTrack, Skin onTrack, Skin thumb) {
    setSkins(std::move(offTrack), std::move(onTrack), std::move(thumb));
}

void ToggleSwitch::onCreate() {
    Control::onCreate();
    addChildAt(_offSide, 0);
    addChildAt(_onSide, 1);
    setUseHandCursor(true);
    listen(this, Events::TOUCH, &ToggleSwitch::onTouch);
}

void ToggleSwitch::setSkins(Skin offTrack, Skin onTrack, Skin thumb) {
    _offSide->removeChild(_offTrack.object);
    _onSide->removeChild(_onTrack.object);
    _offTrack = std::move(offTrack);
    _onTrack = std::move(onTrack);
    // Index 0 puts the track beneath the label that its side already holds.
    _offSide->addChildAt(_offTrack.object, 0);
    _onSide->addChildAt(_onTrack.object, 0);
    replaceSkin(_thumb, std::move(thumb));
    invalidate();
}

void ToggleSwitch::setLabels(std::string off, std::string on, const TextStyle& style) {
    _offLabel->setText(std::move(off));
    _onLabel->setText(std::move(on));
    _offLabel->setStyle(style);
    _onLabel->setStyle(style);
    invalidate();
}

Size ToggleSwitch::measure() const {
    return {_offTrack ? _offTrack.naturalSize.width : 2 * _thumb.naturalSize.width,
            std::max(_offTrack.naturalSize.height, _thumb.naturalSize.height)};
}

double ToggleSwitch::travel() const {
    return std::max(0.0, actualSize().width - _thumb.naturalSize.width);
}

void ToggleSwitch::refresh() {
    const Size size = actualSize();
    const Size thumb = _thumb.naturalSize;
    const double thumbX = std::round(_share * travel());
    // The tracks meet under the middle of the thumb. With a width of 100, a thumb of 40 and a
    // share of 0.5, travel is 60, the thumb starts at 30 and the seam is at 50.
    const double seam = thumbX + std::floor(thumb.width / 2);
    const auto middle = [&](double height) { return roomBefore(VerticalAlign::CENTER, size.height - height); };
    const auto label = [&](BitmapText& text, double from) {
        text.setPosition(from + roomBefore(HorizontalAlign::CENTER, travel() - text.width()), middle(text.height()));
    };

    _offTrack.cover(localBounds());
    _onTrack.cover(localBounds());
    _thumb.cover({{thumbX, middle(thumb.height)}, thumb});
    // Each label is centred in a room as wide as the travel, which moves along with the thumb. In
    // that example the on label's room runs from -30 to 30 and the off label's from 70 to 130, and
    // the clips cut what lies outside.
    label(*_onLabel, thumbX - travel());
    label(*_offLabel, thumbX + thumb.width);
    _onSide->setClipRect(Rect(0, 0, seam, size.height));
    // Without an on track the off track is not cut, and shows on both sides of the thumb.
    _offSide->setClipRect(Rect::fromEdges(_onTrack ? seam : 0, 0, size.width, size.height));
}

void ToggleSwitch::onTouch(const TouchEvent& event) {
    const Touch* touch = event.touch(this);
    if (!touch || !isEnabled()) return;
    if (touch->phase == TouchPhase::BEGAN) {
        _dragging = false;
    } else if (touch->phase == TouchPhase::MOVED) {
        const Point way = touch->locationIn(this) - globalToLocal(touch->startPosition);
        // A drag starts only once the finger has gone further sideways than up or down; after that
        // its direction no longer matters.
        if (!_dragging && std::abs(way.x) <= std::abs(way.y)) return;
        _dragging = Scroller::claimTouch(*this);
        if (!_dragging) return;
        _glide.cancel();
        // Counted from the settled side, not from the last share: 30 to the right out of 60, from
        // off, gives 0.5.
        change(_share, clampTo((_selected ? 1 : 0) + way.x / travel(), 0, 1));
    } else if (touch->phase == TouchPhase::ENDED) {
        // A drag settles on the nearer side, and exactly halfway is off.
        if (std::exchange(_dragging, false)) return moveTo(_share > 0.5, SWITCH_GLIDE_SECONDS);
        if (touch->staysNear() && touch->isInside(this)) moveTo(!_selected, SWITCH_GLIDE_SECONDS);
    }
}

void ToggleSwitch::moveTo(bool selected, double seconds) {
    _glide.cancel();
    TweenValue share{"share", [this] { return _share; }, [this](double to) { change(_share, to); }, selected ? 1. : 0.};
    _glide = tween(this, seconds, {.values = {std::move(share)}});
    // The selection flips before the glide is over, and a drag that returns to its side raises
    // nothing. The glide is stored first, so that a listener that moves the switch again replaces
    // it.
    if (std::exchange(_selected, selected) != selected) raise(Events::CHANGE);
}

} // namespace qm
