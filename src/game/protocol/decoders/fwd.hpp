#pragma once

#include "game/protocol/records/fwd.hpp"

/// The decoders: one a feature, each with a static `parse` that turns a whole command object into the payload of
/// a server event. One decoder serves many commands, and a message fills only the fields whose keys it carries.
namespace qm {

struct AllianceDataPlugin;
struct ArmorDataPlugin;
struct BlackMarketDataPlugin;
struct BuildingDataPlugin;
struct CityDataPlugin;
struct DailyQuestDataPlugin;
struct FBConnectDataPlugin;
struct GameDataPlugin;
struct GlobalEventDataPlugin;
struct ItemDataPlugin;
struct MailDataPlugin;
struct MarchDataPlugin;
struct MarketDataPlugin;
struct MarshalDataPlugin;
struct PopupDataPlugin;
struct QuestDataPlugin;
struct ResearchDataPlugin;
struct RuneDataPlugin;
struct TempleEventDataPlugin;
struct UnitDataPlugin;
struct UserDataPlugin;
struct UserTaskDataPlugin;
struct WorldDataPlugin;

} // namespace qm
