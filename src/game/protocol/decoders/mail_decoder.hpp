#pragma once

#include "game/protocol/decoders/fwd.hpp"
#include "game/protocol/records/mail.hpp"

#include <optional>

namespace qm {

struct MailDataPlugin {
    Maybe<std::vector<MailDataObject>> listMail; ///< mails, or the messages of one conversation
    Maybe<SharedList<UserDataObject>> blackList;
    std::optional<BanDataObject> banData;
    Maybe<std::vector<PrivateMailHeaderDataObject>> mailHeaders;
    std::string mailKey; ///< the conversation whose messages these are
    int mailGroup = 0;
    int senderId = 0; ///< the other player of a conversation with new messages

    static MailDataPlugin parse(const Json& message, const DecodeContext& context);
};

} // namespace qm
