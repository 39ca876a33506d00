#pragma once

#include "game/protocol/decoders/fwd.hpp"
#include "game/protocol/records/army.hpp"
#include "game/protocol/records/economy.hpp"

namespace qm {

struct MarshalDataPlugin {
    std::vector<MarshalDataObject> listMarshal; ///< marshals or entries of the armour-removal queue

    static MarshalDataPlugin parse(const Json& message, const DecodeContext& context);
};

struct ArmorDataPlugin {
    Maybe<std::vector<MaterialDataObject>> listMaterials;
    Maybe<std::vector<ArmorDataObject>> listArmors; ///< owned or being crafted, as the command says

    static ArmorDataPlugin parse(const Json& message, const DecodeContext& context);
};

struct RuneDataPlugin {
    std::vector<RuneDataObject> runes; ///< owned runes or combinations under way

    static RuneDataPlugin parse(const Json& message, const DecodeContext& context);
};

} // namespace qm
