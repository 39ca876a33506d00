#pragma once

namespace qm {

class LocationCity;

/// Sets beaten camps alight until they have restored, once a game second, from the opening of the world map to its
/// end. The sectors register every location they make and unregister it before they end it.
namespace WorldFireManager {

/// A second call before `finalise` does nothing.
void initialize();
void finalise();
bool initialized();

/// Also twice.
void addLocation(LocationCity& location);
/// Its first entry; nothing when it has none.
void removeLocation(const LocationCity& location);
int count();

/// One pass, as every game second makes: the cells that are camps burn while they restore, those that turn out to be
/// no camp leave the list, and those still loading stay.
void check();

} // namespace WorldFireManager

} // namespace qm
