#pragma once

#include "game/protocol/records/decode_context.hpp"
#include "platform/base/event.hpp"
#include "platform/base/json.hpp"

namespace qm {

/// One row of the command table: an incoming command string and what becomes of it.
struct Route {
    using Handler = std::function<void(const Json& message, const DecodeContext& context)>;

    /// Accepted and ignored.
    Route(std::string_view name) : Route(name, [](const Json&, const DecodeContext&) {}) {}

    Route(std::string_view name, Handler ownHandler) : command(name), handler(std::move(ownHandler)) {}

    /// Raises the event. If it has a payload, that is a decoder, which is given the whole message.
    template <IsBus Channel, class Decoder>
    Route(std::string_view name, const Event<Channel, Decoder>& event)
        : Route(name, [event](const Json& message, const DecodeContext& context) {
              if constexpr (std::is_void_v<Decoder>) {
                  dispatch(event);
              } else {
                  dispatch(event, Decoder::parse(message, context));
              }
          }) {}

    /// Raises the event with one field of the message; a missing one reads as 0, false or "".
    template <IsBus Channel, class Value>
    Route(std::string_view name, const Event<Channel, Value>& event, std::string_view key)
        : Route(name, [event, key](const Json& message, const DecodeContext&) {
              if constexpr (std::is_same_v<Value, bool>) {
                  dispatch(event, message[key].toBool());
              } else if constexpr (std::is_same_v<Value, int>) {
                  dispatch(event, message[key].toInt());
              } else {
                  dispatch(event, message[key].toString());
              }
          }) {}

    std::string_view command;
    Handler handler;
};

} // namespace qm
