/*
 * Shows one mail on its own, with buttons to delete it or leaf to its neighbours.
 * IncomingMailView::of first turns the panel data into plain values, and both the dialog, for its
 * title, and the content section, for the rest, read the mail through it. Dialog and section share
 * one copy of the panel data. The actions change no mail here: they dispatch a request to the
 * buses and close the dialog, apart from the alliance query, which leaves it open.
 */
#include "view/dialogs/mail/incoming_mail_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/events/alliance_members.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/language/tab_alliance_recruit_wall.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/system_mail.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/marshal_data.hpp"
#include "platform/base/text.hpp"
#include "view/components/location_links.hpp"
#include "view/components/mail/base_mail_data.hpp"
#include "view/components/mail/world_link.hpp"

namespace qm {

namespace {

constexpr double MARGIN = 30;
constexpr double FRAME = 150;
constexpr Color TEXT_COLOR = 0x4A240A;
constexpr Color LINK_COLOR = 0x1F5A8C;
constexpr int SYSTEM_AUTHOR_MARSHAL = 1;

// The rest is lowered as well, so "SPY REPORT" becomes "Spy report".
std::string firstLetterUp(std::string_view text) {
    return text::toUpper(text::substr(text, 0, 1)) + text::toLower(text::substr(text, 1));
}

// The trailing blank belongs to the prefix: tag "ABC" and name "Wolves" read "[ABC] Wolves", while
// an empty tag leaves the name alone.
std::string tagPrefix(const std::string& tag) {
    return tag.empty() ? std::string() : "[" + tag + "] ";
}

} // namespace

// Needs a mail that is not null, since it is dereferenced at once; the dialog checks that before
// its first call. The kind is told by the mail's class, then by its subtype, and fields a branch
// doesn't set keep the defaults that hide their part of the view.
IncomingMailView IncomingMailView::of(const IncomingMailDialogData& data) {
    IncomingMailView view;
    const auto& mail = *data.mail;
    view.caption = mail.caption;
    if (dynamic_cast<const model::BattleMail*>(&mail)) {
        // A failed march: its notice under the report's caption. Without a text of its own, the mail's caption is it.
        view.title = firstLetterUp(data.caption.value_or(std::string()));
        view.text = data.msg.value_or(mail.caption);
        view.showCaption = false;
        return view;
    }
    view.title = Language::mailDialog::systemTab();
    const auto* system = dynamic_cast<const model::SystemMail*>(&mail);
    // A mail of any other class is shown with the general title and its caption, without a text.
    if (!system) return view;
    view.text = system->msg;
    if (HelperUserInfo::isAdminMail(system->subtype)) {
        view.sender = Language::mailDialog::systemAuthorCaption();
        // If the dictionary has no such entry the picture stays empty, and visualize() then draws
        // no frame.
        if (const auto author = DictionaryInfo::marshal()[SYSTEM_AUTHOR_MARSHAL]) view.picture = author->iconSource();
        return view;
    }
    view.picture = system->imageUrl;
    // This takes effect only with a picture, because the tap is attached to the frame.
    view.pictureAsksAlliance = true;
    if (system->subtype == model::SystemMail::SUBTYPE_REQUEST_RECEIVED) {
        view.sender = system->name;
        view.position = system->cityPosition;
    } else {
        view.sender = tagPrefix(system->tag) + system->name;
    }
    // Only this subtype gets the accept button; a received request shows the applicant's city
    // instead.
    view.canAccept = system->subtype == model::SystemMail::SUBTYPE_REQUEST_BY_ALLIANCE;
    return view;
}

void IncomingMailDialogUI::visualize() {
    setHorizontalScrollPolicy(ScrollPolicy::OFF);
    setVerticalScrollPolicy(ScrollPolicy::AUTO);
    // The battle list mixes reports, shown in that viewer, with notices shown here. Closing the
    // viewer keeps the two from standing open together.
    if (PanelManager::isOpen(Panels::SUPER_REPORT_DIALOG.name)) PanelManager::close(Panels::SUPER_REPORT_DIALOG.name);

    const IncomingMailView view = IncomingMailView::of(*_data);
    const double textWidth = _width - 2 * MARGIN;
    double y = MARGIN;
    if (!view.picture.empty()) {
        const auto frame = addAt(slicedImage("item_image_back_114x114"), {MARGIN, MARGIN});
        frame->setSize(FRAME, FRAME);
        addPictureIn(view.picture, frame, 8);
        if (view.pictureAsksAlliance) onTap(frame, &IncomingMailDialogUI::askAlliance);
    }
    // With a picture the column starts at 30 + 150 + 20 = 200, otherwise at the margin; its width
    // leaves the same margin free on the right.
    const double besideX = view.picture.empty() ? MARGIN : MARGIN + FRAME + 20;
    const double besideWidth = _width - besideX - MARGIN;
    addLabel(BaseMailData::getDate(_data->mail->date),
             TextStyle::narrow(28, TEXT_COLOR).rightAligned().boxed(besideWidth), {besideX, y});
    if (!view.sender.empty()) {
        addLabel(view.sender, TextStyle::white(34, TEXT_COLOR).boxed(besideWidth), {besideX, y + 40});
    }
    if (view.showCaption && !view.caption.empty()) {
        addLabel(view.caption, TextStyle::white(30, TEXT_COLOR).wrapped(besideWidth).limitedTo(3), {besideX, y + 90});
    }
    y = view.picture.empty() ? y + 60 : y + FRAME + 20;
    if (view.showCaption && view.caption.empty() && view.picture.empty() && view.sender.empty()) y = MARGIN + 40;
    if (view.position) {
        const auto link =
            addLabel(positionText(*view.position), TextStyle::narrow(30, LINK_COLOR).underlined(), {MARGIN, y});
        // Copied for the handler, since the tap comes after this method has returned and its local
        // view is gone.
        const Point position = *view.position;
        onTap(link, [position] {
            PanelManager::close(Panels::MAIL_DIALOG.name);
            PanelManager::close(Panels::MAIL_INCOMING_DIALOG.name);
            goToPosition(position, GoTo::BY_SCREEN);
        });
        // The text starts under the link, so a mail without a position leaves no gap here.
        y = link->bottom() + 15;
    }
    const auto text = addLabel(view.text, TextStyle::narrow(32, TEXT_COLOR).centered().wrapped(textWidth), {MARGIN, y});
    // Validated before the accept button is placed against its lower edge, as the height depends
    // on how the text wraps.
    text->validate();
    if (view.canAccept) {
        auto accept = add<GreenRegularButton>(Language::tabAllianceRecruitWall::btnAccept());
        accept->setWidth(260);
        place(accept).below(text, 20).centerHorizontally(Rect(0, 0, _width, 0));
        listen(accept, Events::TRIGGERED, &IncomingMailDialogUI::accept);
    }
    if (!dynamic_cast<const model::BattleMail*>(_data->mail.get())) SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

// Sends the request key together with the alliance id, then closes the panel by its name, whether
// or not anything was dispatched.
void IncomingMailDialogUI::accept() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    if (const auto* system = dynamic_cast<const model::SystemMail*>(_data->mail.get()))
        dispatch(UserActionStream::ALLIANCE_START_ALLIANCE_TO_REQUEST,
                 {.key = system->requestKey, .id = system->allianceId});
    PanelManager::close(Panels::MAIL_INCOMING_DIALOG.name);
}

void IncomingMailDialogUI::askAlliance() {
    const auto* system = dynamic_cast<const model::SystemMail*>(_data->mail.get());
    // Without a positive alliance id there is nothing to ask for, and the tap does nothing.
    if (system && system->allianceId > 0)
        dispatch(UserActionStream::ALLIANCE_GET_INFO_ALLIANCE, {.id = system->allianceId});
}

void IncomingMailDialog::initialize() {
    _panelQueueAllowed = false;
    keepBackKey();
    drawImageBackground();
    hideResources();
    _mailData = std::make_shared<IncomingMailDialogData>(data());
    // This has to come before the view is worked out and before the buttons exist. remove() and
    // leaf() are reached only through those buttons, so they can use the mail without checking it
    // again.
    if (!_mailData->mail) {
        closeSelf();
        return;
    }
    setCaption(IncomingMailView::of(*_mailData).title);
    // Between the delete button and the leafing ones, which stand on the strip beside the back button.
    constexpr double GAP = 10;
    // The title starts at 115 + 80 + 10 = 205, right of the delete button. The second value comes
    // to contentWidth() - 194, ten short of the previous button's left edge at contentWidth() -
    // 184.
    header().setTitleArea(REMOVE_X + BUTTON_SIZE + GAP, contentWidth() - 14.0 - 2 * BUTTON_SIZE - GAP - GAP);

    auto content = make<IncomingMailDialogUI>(_mailData, contentWidth());
    content->setSize(contentWidth(), contentHeight() - 100);
    addAt(content, {0, 100});

    const auto removeBtn = add<BackButton>(BackButton::REMOVE);
    removeBtn->setName("remove");
    place(removeBtn).x(REMOVE_X).y(BUTTON_Y);
    onTap(removeBtn, &IncomingMailDialog::remove, Tap::RELEASE);
    const auto next = add<BackButton>(BackButton::DOWN);
    const auto previous = add<BackButton>(BackButton::UP);
    next->setName("next");
    previous->setName("previous");
    // Placed by their known size, since they build themselves later.
    next->setPosition({contentWidth() - 14.0 - BUTTON_SIZE, BUTTON_Y});
    previous->setPosition({next->x() - 10 - BUTTON_SIZE, BUTTON_Y});
    previous->setEnabled(!_mailData->prevDisable);
    next->setEnabled(!_mailData->nextDisable);
    // At either end of the list the button is disabled and also gets no handler, so leaf() isn't
    // asked for a neighbour that the opener ruled out.
    if (!_mailData->prevDisable)
        onTap(
            previous, [this] { leaf(-1); }, Tap::RELEASE);
    if (!_mailData->nextDisable)
        onTap(
            next, [this] { leaf(1); }, Tap::RELEASE);
}

// Passes this instance along with the panel's name, unlike the section, which knows only the name.
void IncomingMailDialog::closeSelf() {
    PanelManager::close(name(), {.panel = this});
}

void IncomingMailDialog::header_validatedHandler() {
    if (auto* bank = header().bankPanel()) bank->setVisible(false);
}

void IncomingMailDialog::remove() {
    using namespace Language;
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // Key and group are copied and the dialog is held weakly, because the alert is answered later
    // and the dialog may be gone by then.
    const std::string key = _mailData->mail->key;
    const int group = _mailData->mail->groupId;
    const Weak<IncomingMailDialog> self(this);
    PanelManager::open(Panels::ALERT_DIALOG, {.caption = alertDialogCaptions::notification(),
                                              .description = alertDialogDescription::removeMailDescription(),
                                              .yes = {common::btnYes(),
                                                      [self, key, group] {
                                                          // The dialog is closed only if it still exists; the
                                                          // mail is removed in both cases.
                                                          if (auto* dialog = self.get()) dialog->closeSelf();
                                                          dispatch(UserActionStream::REMOVE_MAIL_MESSAGE,
                                                                   {.list = {key}, .groupid = group});
                                                      }},
                                              .no = {common::btnNo()}});
}

// The buttons pass -1 for the previous mail and 1 for the next. The neighbour isn't looked up
// here: the message carries the current key and group as the starting point.
void IncomingMailDialog::leaf(int direction) {
    const auto& mail = *_mailData->mail;
    // Put together before closeSelf(), so that nothing has to be read from the dialog's data after
    // the close.
    const MailLeaf leaf{.key = mail.key, .direction = direction, .group = mail.groupId};
    closeSelf();
    dispatch(ManagerStream::MAIL_LEAF, leaf);
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

} // namespace qm
