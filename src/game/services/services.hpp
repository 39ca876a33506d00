#pragma once

namespace qm {

/// Sound, analytics, the store, the account link, the notifications and the page bridge all outlast a restart. This
/// ends them: `main` and every test that has used one call it before the runtime goes.
void resetServices();

} // namespace qm
