/*
 * Builds a marshal and his worn armour from the server's records, looking up each piece in the
 * rules to learn its slot.
 */
#include "game/model/holdings.hpp"

#include "game/core/logger.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"

namespace qm::model {

WornArmors MarshalArmorInfo::parseArmors(const std::vector<ArmorDataObject>& pieces) {
    WornArmors worn;
    for (const auto& piece : pieces) {
        if (const auto& record = DictionaryInfo::armors()[piece.armorId]) {
            // The slot comes from the rules' record, since the piece itself brings just its key
            // and armour id.
            worn[record->protectionId] = std::make_shared<ArmorInfo>(ArmorInfo{piece.key, piece.armorId});
        } else {
            Logger::addMsg(fmt::format("armor not found - {}", piece.armorId));
        }
    }
    return worn;
}

MarshalInfo::MarshalInfo(const MarshalDataObject& data)
    : id(data.id),
      level(data.level),
      name(data.name),
      xp(data.xp),
      state(data.state),
      armors(MarshalArmorInfo::parseArmors(data.armors)) {}

// Armour is left alone here; `updateArmor` replaces the whole set separately.
void MarshalInfo::update(int newLevel, int newXp, int newState) {
    level = newLevel;
    xp = newXp;
    state = newState;
}

} // namespace qm::model
