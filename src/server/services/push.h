#pragma once
// Push messages: the server alone originates them, the devices fetch them.
//
// A device registers once for a token (its address, which other players may learn) and a secret
// (which proves the device, and which the store keeps only as its SHA-256). The layer binds the
// token to the signed-in account, so a message for a user is queued for every token bound to
// that user; one for a user with no device yet waits for the first token bound. A message stays
// queued, across restarts, until its device says it has it, and is handed out in order.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/services/api.h"

namespace server::services {

class Accounts;

/// One message's data, in the order the sender gave it.
using PushData = std::vector<std::pair<std::string, std::string>>;

class PushQueue {
public:
    /// Holds nothing but the store, so each part that pushes may make its own.
    explicit PushQueue(Database& db);

    struct Address {
        std::string token, secret;
    };
    struct Message {
        std::int64_t id = 0;
        PushData data;
    };

    Address Register();
    /// Whether `secret` is the one handed out with `token`.
    bool Proves(std::string_view token, std::string_view secret);
    /// The account the token is bound to: empty when none, none when the token is unknown.
    std::optional<std::string> OwnerOf(std::string_view token);
    /// Binds the token to `uid` (leaving any former account) and hands it that user's waiting messages.
    void Bind(std::string_view token, std::string_view uid);
    /// Unbinds the token; with `uid` given, only from that account.
    void Unbind(std::string_view token, std::optional<std::string_view> uid = std::nullopt);

    void ToToken(std::string_view token, const PushData& data);
    void ToUser(std::string_view uid, const PushData& data);
    /// Queues `data` (as ToUser) for each of `recipients` who is a friend of `senderUid`: every
    /// other account on this server; the sender and unknown ids are skipped, and an id given twice
    /// is reached once. Gives how many were reached. Invitations and status questions go this way.
    std::size_t ToFriendsOf(Accounts& accounts, std::string_view senderUid, const std::vector<std::string>& recipients,
                            const PushData& data);
    /// Drops the token's messages up to `after` and gives those that follow, oldest first.
    std::vector<Message> Take(std::string_view token, std::int64_t after);

    /// Well-formed tokens and secrets: 64 lower-case hex digits.
    static bool ValidKey(std::string_view text);

private:
    Database& db_;
};

/// The user id of the account with that name (compared without case); none when unknown.
std::optional<std::string> UidOfName(Database& db, std::string_view name);

/// The routes of services_api.h's push section.
void MountPush(Api& api);

}  // namespace server::services
