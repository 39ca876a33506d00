/*
 * Builds a small popup that sets the price of one crystal pack beside the usual price of another.
 * The two product ids come from the dialog's data and are looked up in the payment rules once; the
 * pointers found go to the methods that draw the crystals and the price boxes. The button leads to
 * the purchase, which works from the offer's id alone.
 */
#include "view/dialogs/bank/first_deposit_dialog.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/language/first_deposit_dialog.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/analytics/bank_analytic_event.hpp"
#include "platform/base/containers.hpp"
#include "view/dialogs/bank/bank_offers.hpp"
#include "view/widgets/fitted_label.hpp"

namespace qm {

void FirstDepositDialog::template_visualizedHandler() {
    auto& window = *template_();
    SoundData::playSound("maximize");
    window.setTitle(Language::firstDepositDialog::caption1());

    const auto* offer = DictionaryInfo::payment()[data().depositNew].get();
    const auto* usual = DictionaryInfo::payment()[data().depositOld].get();
    // One missing product blanks both, since a single price would have nothing to be compared
    // with.
    if (!offer || !usual) offer = usual = nullptr;

    addIllustration();
    addCrystals(offer);
    // A braced list is evaluated left to right, so the usual price is built first and leads the
    // row.
    centerRow({addPriceBox(usual, false), addPriceBox(offer, true)}, Rect(0, 480, window.area().width, 90), 40);
    const auto button =
        onTrigger(window.add<GreenRegularButton>(Language::common::buyCaption()), &FirstDepositDialog::buy);
    place(button).centerHorizontally(window.area()).alignBottom(window.area(), 48);
}

void FirstDepositDialog::addIllustration() {
    auto& window = *template_();
    const Rect area = window.addStretched("news_image_bg", {36, 112, 648, 218})->bounds();
    // The picture's box is 24 smaller than the area both ways, which leaves 12 of background on
    // each side; the outline of 630 by 199 then runs just outside the picture.
    window.addPicture(GuiConstants::ILLUSTRATION_FIRST_DEPOSIT(), area.center(), {.box = Size(624, 194)});
    place(window.addSliced("news_image_outline", {0, 0, 630, 199})).centerIn(area);
}

void FirstDepositDialog::addCrystals(const PaymentData* offer) {
    auto& window = *template_();
    const auto strip = window.addImage("hire_marshal_back", {0, 350});
    place(strip).centerHorizontally(window.area());
    const auto icon = window.addImage("ico_fdq");

    const auto amounts = window.add<View>();
    if (offer) amounts->addLabel(MathEX::numberToString(offer->gameMoney, false, false), TextStyle::white(54));
    if (offer && offer->payBonus > 0) {
        const auto style = TextStyle::of("titles_green", 30);
        const auto word = amounts->addLabel("+ " + Language::common::bonus(), style, {0, 56});
        const auto crystal = amounts->addStretched("ico_diamond", {word->right() + 8, 58, 34, 34});
        amounts->addLabel(MathEX::numberToString(offer->payBonus, false), style, {crystal->right() + 6, 56});
    }
    // Comes after the labels, because the row is centred by the width that they give the group.
    // The nudge below must follow it, or the centring would overwrite it.
    centerRow({icon, amounts}, strip, 18);
    place(amounts).movedBy(0, -3);
}

Ref<View> FirstDepositDialog::addPriceBox(const PaymentData* product, bool isOffer) {
    auto box = template_()->add<View>();
    const auto back = box->addImage("first_deposit_offer_back");
    const auto frame = box->addSliced("regular_btn_border", {0, 0, 170, 60});
    place(frame).centerIn(back);
    const Rect inside = frame->bounds().inflated(-5, -5);
    // Added before the label so that the fill lies under the price; the red strip is added after
    // it and so crosses the text.
    if (isOffer) box->addQuad(inside, 0x1F6FD0);
    box->add<FittedLabel>(TextStyle::white(38).centered(), inside,
                          product ? BankOffers::priceText(product->socialMoney, BankOffers::PriceForm::NAME_FIRST)
                                  : "");
    if (!isOffer) place(box->addImage("action_red_strip")).centerIn(frame);
    return box;
}

void FirstDepositDialog::buy() {
    // The id is composed before the panel closes, so the steps after the close need nothing from
    // the dialog.
    const auto productId = std::string(PREFIX) + data().depositNew;
    SoundData::playSound("minimize");
    PanelManager::close(name());
    AnaliticsManager::bankOpenSource = "first_deposit";
    BankAnalyticEvent::sendPaymentAction(BankAnalyticEvent::ACTION_CONTINUE, {{productId}});
    BankOffers::buy(productId);
}

} // namespace qm
