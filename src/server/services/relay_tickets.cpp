/*
 * Vouches for a user id for ten minutes without storing anything. Issue writes the expiry in clear
 * and adds Mac's keyed hash of id and expiry; Check reads the expiry back and computes the hash
 * again for the id it is given, so a change to either makes the ticket fail. Both depend on the
 * key drawn in the constructor.
 */
#include "server/services/relay_tickets.h"

#include <sodium.h>

#include <charconv>

namespace server::services {

RelayTickets::RelayTickets() {
    if (sodium_init() < 0) throw DatabaseError("the key library cannot start");
    crypto_auth_hmacsha256_keygen(key_.data());
}

std::string RelayTickets::Mac(std::string_view uid, std::int64_t expires) const {
    // The newline keeps "12" + "345" apart from "123" + "45".
    const std::string message = std::string(uid) + "\n" + std::to_string(expires);
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256(mac, reinterpret_cast<const unsigned char*>(message.data()), message.size(), key_.data());
    // One more than the 64 digits, for the terminating null that sodium_bin2hex writes; pop_back
    // then drops it.
    std::string hex(sizeof mac * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), mac, sizeof mac);
    hex.pop_back();
    return hex;
}

RelayTickets::Ticket RelayTickets::Issue(std::string_view uid, std::int64_t now) const {
    const std::int64_t expires = now + kLifetimeSeconds;
    return {std::to_string(expires) + "." + Mac(uid, expires), expires};
}

bool RelayTickets::Check(std::string_view uid, std::string_view ticket, std::int64_t now) const {
    if (uid.empty() || ticket.size() > kMaxTicketBytes) return false;
    const auto dot = ticket.find('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    std::int64_t expires = 0;
    const auto [end, error] = std::from_chars(ticket.data(), ticket.data() + dot, expires);
    // The number must fill everything before the dot, so "1600x." fails. A ticket issued at 1000
    // expires at 1600: it passes at 1599 and fails at 1600.
    if (error != std::errc() || end != ticket.data() + dot || expires <= now) return false;
    const std::string expected = Mac(uid, expires);
    const std::string_view given = ticket.substr(dot + 1);
    return given.size() == expected.size() && sodium_memcmp(given.data(), expected.data(), expected.size()) == 0;
}

// The handler keeps references, so both arguments must outlive the router's use.
void MountRelayTickets(Api& api, const RelayTickets& tickets) {
    api.http.Get(engine::services_api::kRelayTicket,
                 [&api, &tickets](const httplib::Request& req, httplib::Response& res) {
                     auto caller = SignedIn(api, req, res);
                     if (!caller) return;
                     const auto ticket = tickets.Issue(caller->uid, NowSeconds());
                     ReplyJson(res, {{"ticket", ticket.text}, {"expires", ticket.expires}});
                 });
}

}  // namespace server::services
