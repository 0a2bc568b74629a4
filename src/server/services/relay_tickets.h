#pragma once
// Short-lived proofs that the relay takes in place of a sign-in token.
//
// The relay hears only a user id from a client, and the sign-in token must never travel to it.
// So a signed-in client asks the services for a ticket: the ticket's expiry and an HMAC-SHA256
// over the user id and that expiry, under a key that the server process draws when it starts and
// keeps in memory alone. The relay of the same process checks a ticket with the same key; nothing
// is stored, and a restarted server simply issues new tickets.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/services/api.h"

namespace server::services {

class RelayTickets {
public:
    static constexpr std::int64_t kLifetimeSeconds = 10 * 60;
    static constexpr std::size_t kMaxTicketBytes = 96;

    /// Draws a new key.
    RelayTickets();

    struct Ticket {
        std::string text;          ///< "<expires>.<64 hex digits>"
        std::int64_t expires = 0;  ///< Unix seconds
    };
    /// A ticket for `uid` that runs out kLifetimeSeconds after `now`.
    Ticket Issue(std::string_view uid, std::int64_t now) const;
    /// Whether `ticket` was issued here for `uid` and has not run out at `now`. Safe on any thread.
    bool Check(std::string_view uid, std::string_view ticket, std::int64_t now) const;

private:
    std::string Mac(std::string_view uid, std::int64_t expires) const;

    std::array<unsigned char, 32> key_{};
};

/// The ticket route of services_api.h.
void MountRelayTickets(Api& api, const RelayTickets& tickets);

}  // namespace server::services
