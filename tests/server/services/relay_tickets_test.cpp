// Relay tickets: a signed-in player gets a short-lived proof of their own user id, which the relay
// of the same process takes, and which proves nothing about anyone else, later, or elsewhere.

#include "server/services/relay_tickets.h"

#include "services_fixture.h"

namespace relay_tickets_test {

namespace {

using server::services::RelayTickets;
using services_test::ServicesFixture;

class RelayTicketRoute : public ServicesFixture {
protected:
    void SetUp() override {
        settings_.relayTickets = tickets_;
        ServicesFixture::SetUp();
    }
    std::shared_ptr<const RelayTickets> tickets_ = std::make_shared<RelayTickets>();
};

TEST_F(RelayTicketRoute, ASignedInPlayerGetsATicketForTheirOwnIdAlone) {
    const std::string token = SignIn("Ada"), other = SignIn("Bob");
    const std::string uid = UidOf(token);
    auto r = client_->Get("/auth/relay-ticket", Bearer(token));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200);
    const auto reply = nlohmann::json::parse(r->body);
    const std::string ticket = reply.at("ticket");
    const std::int64_t now = server::services::NowSeconds();
    EXPECT_GT(reply.at("expires").get<std::int64_t>(), now);
    EXPECT_LE(ticket.size(), RelayTickets::kMaxTicketBytes);
    EXPECT_EQ(ticket.find(token), std::string::npos);  // the sign-in token never goes to the relay

    EXPECT_TRUE(tickets_->Check(uid, ticket, now));
    EXPECT_FALSE(tickets_->Check(UidOf(other), ticket, now));
    EXPECT_FALSE(tickets_->Check(uid, ticket, now + RelayTickets::kLifetimeSeconds + 1));
    EXPECT_FALSE(RelayTickets().Check(uid, ticket, now));  // another server's key
}

TEST_F(RelayTicketRoute, NoTicketWithoutASignIn) {
    EXPECT_EQ(client_->Get("/auth/relay-ticket")->status, 401);
    EXPECT_EQ(client_->Get("/auth/relay-ticket", Bearer("not-a-token"))->status, 401);
}

TEST(RelayTickets, AForgedOrMalformedTicketIsRefused) {
    const RelayTickets tickets;
    const std::int64_t now = 1'800'000'000;
    const auto good = tickets.Issue("123456789012345", now);
    std::string flipped = good.text;
    flipped.back() = flipped.back() == '0' ? '1' : '0';
    // A later expiry with the same MAC is not the ticket that was issued.
    const std::string stretched = std::to_string(good.expires + 3600) + good.text.substr(good.text.find('.'));
    const std::string cases[] = {
        "",      ".",       "123",           good.text.substr(0, good.text.size() - 1),
        flipped, stretched, "x" + good.text, good.text + std::string(RelayTickets::kMaxTicketBytes, '0'),
    };
    for (const auto& ticket : cases) EXPECT_FALSE(tickets.Check("123456789012345", ticket, now)) << ticket;
    EXPECT_TRUE(tickets.Check("123456789012345", good.text, now));
    EXPECT_FALSE(tickets.Check("12345678901234", good.text, now));
    EXPECT_FALSE(tickets.Check("", good.text, now));
}

}  // namespace

}  // namespace relay_tickets_test
