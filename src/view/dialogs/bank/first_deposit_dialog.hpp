#pragma once

#include "game/core/panels/shop.hpp"
#include "game/rules/fwd.hpp"
#include "view/windows/base_popup.hpp"

namespace qm {

/// Advertises a promotion: the price of the ordinary pack struck through, beside that of the offer.
class FirstDepositDialog : public WithData<BaseSmallDialog, FirstDepositDialogData> {
public:
    /// The store knows an offer by this and its id.
    static constexpr std::string_view PREFIX = "com.kelvano.quillmoor.product";

protected:
    void template_visualizedHandler() override;

private:
    void addIllustration();
    /// Both take null for an offer that the rules lack, and then stay empty.
    void addCrystals(const PaymentData* offer);
    Ref<View> addPriceBox(const PaymentData* product, bool isOffer);
    void buy();
};

} // namespace qm
