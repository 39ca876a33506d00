/*
 * Decodes mail commands into one payload that serves mailboxes, single conversations, the
 * blacklist and bans, with `parse` applying a single table.
 */
#include "game/protocol/decoders/mail_decoder.hpp"

#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

// "mal" and "msg" both fill `listMail`; `mailKey` names the conversation when the list holds one's
// messages.
const Fields<MailDataPlugin> MAILS{
    "mail plugin propety not found - ",
    {
        {"e", IGNORED},
        {"mal", &MailDataPlugin::listMail},
        {"msg", &MailDataPlugin::listMail},
        {"blk", &MailDataPlugin::blackList},
        {"ban", &MailDataPlugin::banData},
        {"prv", &MailDataPlugin::mailHeaders},
        {"mkk", &MailDataPlugin::mailKey},
        {"gid", &MailDataPlugin::mailGroup},
        {"sid", &MailDataPlugin::senderId},
    },
};

} // namespace

MailDataPlugin MailDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return MAILS.decode(message, context);
}

} // namespace qm
