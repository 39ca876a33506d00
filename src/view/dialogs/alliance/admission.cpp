/*
 * Maps an alliance's admission status to the texts and button that its pages show, where the
 * button of either status asks for the other one.
 */
#include "view/dialogs/alliance/admission.hpp"

#include "game/language/common.hpp"
#include "game/language/tab_alliance_recruit_wall.hpp"
#include "game/model/alliance_info.hpp"

namespace qm {

// The looks are static objects, so the pointer in the result stays valid after the call.
std::optional<Admission> Admission::of(int status) {
    using Language::tabAllianceRecruitWall::captionClose;
    using Language::tabAllianceRecruitWall::captionOpen;
    using model::AllianceInfo;
    switch (status) {
    case AllianceInfo::STATUS_OPEN:
        return Admission{captionOpen(), Language::tabAllianceRecruitWall::btnOpen(), &ButtonLook::GREEN,
                         AllianceInfo::STATUS_FREE};
    case AllianceInfo::STATUS_FREE:
        return Admission{captionClose(), Language::common::btnClose(), &ButtonLook::RED, AllianceInfo::STATUS_OPEN};
    default: return std::nullopt;
    }
}

} // namespace qm
