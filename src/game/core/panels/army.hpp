#pragma once

#include "game/core/events/march.hpp"
#include "game/core/events/payloads.hpp"
#include "game/core/panels/panel_key.hpp"
#include "platform/base/geometry.hpp"

#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace qm {

/// What the player has chosen on the attack page; it survives a visit to another dialog.
struct AttackTabRestoreData {
    bool showMarshals = false;
    int generalId = 0;
    std::optional<std::map<int, int>> armyUnits;
};

struct AttackDialogData {
    std::shared_ptr<model::WorldLocation> location;
    int mType = 0;
    std::optional<AttackTabRestoreData> restoreData; ///< Written by the dialog.
};

/// The marshal to show: `info`, or without it one that is known only by the other fields.
struct SelectMarshalDialogData {
    using PiecesBySlot = std::map<int, std::shared_ptr<model::ArmorInfo>>;
    using IdsBySlot = std::map<int, int>;
    using Records = std::vector<std::shared_ptr<ArmorDataObject>>;

    std::shared_ptr<model::MarshalInfo> info;
    int id = 0;
    int level = 0;
    int xp = 0;
    std::variant<std::monostate, PiecesBySlot, IdsBySlot, Records> armors;
};

struct InfoMarchDialogData {
    std::shared_ptr<model::QueueMarch> march;
};

struct SquadsDialogData {
    Point position;
};

struct SendRefugeDialogData {
    bool hided = false; ///< Brings hidden units back instead of hiding more.
};

namespace Panels {

inline constexpr PanelKey<AttackDialogData> ATTACK_DIALOG{"attackDialog"};
inline constexpr PanelKey<MarchComposition> COOPERATIVE_DIALOG{"cooperativeDialog"};
inline constexpr PanelKey<SelectMarshalDialogData> SELECT_MARSHAL_DIALOG{"selectMarshalDialog"};
inline constexpr PanelKey<InfoMarchDialogData> INFO_MARCH_DIALOG{"infoMarchDialog"};
inline constexpr PanelKey<SquadsDialogData> SQVAD_IN_REIFOTCE_DIALOG{"sqvadInReifotceDialog"};
inline constexpr PanelKey<SendRefugeDialogData> SEND_REFUGE_DIALOG{"sendRefugeDialog"};

} // namespace Panels

} // namespace qm
