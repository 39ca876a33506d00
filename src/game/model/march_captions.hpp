#pragma once

#include "game/model/queue.hpp"

/// The sentences that say who marches where, shared by the marches list and a march's own page.
namespace qm::model {

/// The first name, then a blank and the last name when there is one.
std::string fullName(const UserDataObject& user);
/// "[tag] " of an alliance that exists with an id above 0, else nothing.
std::string allianceTag(const AllianceDataObject* alliance);
/// The player himself as lists name him: his alliance's tag and his full name.
std::string ownName();

/// A place of the world map by its kind, an event camp by the event that runs now, with its level as the language
/// words a place with its level; an obelisk, which has none, alone.
std::string placeWithLevel(int type, int level);

/// What a march of the player's is doing, by its direction and type. A place that is no city is named by its kind,
/// and with `withLevel` by its level too, except for an obelisk. A temple march, and a joint attack on a city, have
/// none.
std::string getTextCaption(const QueueMarch& march, bool withLevel);
/// Who comes at which place of the player's. Below a watchtower of level 2 an attack or a spy march on one of his
/// cities does not name the sender.
std::string getNoteTextCaption(const QueueNotes& notice, int levelTower);

} // namespace qm::model
