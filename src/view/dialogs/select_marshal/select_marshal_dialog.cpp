#include "view/dialogs/select_marshal/select_marshal_dialog.hpp"

#include "game/language/common.hpp"
#include "view/components/marshal_card.hpp"

namespace qm {

namespace {

constexpr int CARD_TOP = 105;
constexpr int CARD_BOTTOM_MARGIN = 10;

/// Each form of `armors` as the slots that a marshal wears.
struct WornOf {
    model::WornArmors operator()(std::monostate) const { return {}; }
    // A slot with a null piece is left out of the result, not stored as null.
    model::WornArmors operator()(const SelectMarshalDialogData::PiecesBySlot& pieces) const {
        model::WornArmors worn;
        for (const auto& [slot, piece] : pieces)
            if (piece) worn[slot] = piece;
        return worn;
    }
    // Only the armour ids are known here, so each piece is made up with an empty key.
    model::WornArmors operator()(const SelectMarshalDialogData::IdsBySlot& ids) const {
        model::WornArmors worn;
        for (const auto& [slot, armorId] : ids)
            worn[slot] = std::make_shared<model::ArmorInfo>(model::ArmorInfo{{}, armorId});
        return worn;
    }
    // Null records are skipped and the others copied, as the parser takes plain records; the slots
    // come from it.
    model::WornArmors operator()(const SelectMarshalDialogData::Records& records) const {
        std::vector<ArmorDataObject> pieces;
        for (const auto& record : records)
            if (record) pieces.push_back(*record);
        return model::MarshalArmorInfo::parseArmors(pieces);
    }
};

} // namespace

std::shared_ptr<const model::MarshalInfo> SelectMarshalDialog::marshalOf(const SelectMarshalDialogData& data) {
    if (data.info) return data.info;
    auto marshal = std::make_shared<model::MarshalInfo>();
    marshal->id = data.id;
    marshal->level = data.level;
    marshal->xp = data.xp;
    marshal->name = " ";
    marshal->state = model::MarshalInfo::TYPE_STATE_FREE;
    // The visitor needs an overload for each form that `armors` can hold, or this does not
    // compile.
    marshal->armors = std::visit(WornOf{}, data.armors);
    return marshal;
}

void SelectMarshalDialog::initialize() {
    drawImageBackground();
    hideResources();
    setCaption(Language::common::general());
}

// A second call keeps the card that is already there.
void SelectMarshalDialog::visualize() {
    // The card builds its sheet at once, which needs the stage and the GUI textures.
    if (_panel) return;
    _panel =
        addAt(make<MarshalPanel>(contentWidth(), contentHeight() - CARD_TOP - CARD_BOTTOM_MARGIN, true), {0, CARD_TOP});
    _panel->open();
    _panel->update(marshalOf(data()));
    // The card was added after the header and would otherwise cover it where they overlap.
    bringToFront(_header);
}

void SelectMarshalDialog::onDispose() {
    // The card listens to the clock and the armour notices until it is closed.
    if (_panel) {
        _panel->close();
        discard(_panel);
    }
    BaseDialogTab::onDispose();
}

} // namespace qm
