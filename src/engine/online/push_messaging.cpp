/*
 * Keeps this device's push address and fetches its messages by polling the services server.
 * OnFrameStart drives it all: it raises the token and waiting messages first, then sends at most
 * one request, chosen by state: register while there is no token, bind or unbind while the account
 * differs from the bound one, otherwise poll. A successful register or bind sets nextPoll to 0 so
 * that the following step goes out at a coming frame without the usual wait, while a failed one is
 * retried after kPollSeconds. Token, secret, bound account and last message id are saved together
 * in the profile.
 */
#include "engine/online/push_messaging.h"

#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/wire/services_api.h"
#include "engine/online/services_client.h"
#include "engine/storage/secret_file.h"
#include "engine/storage/secure_store.h"

namespace engine {

namespace {

constexpr const char* kKeyFile = "push.key";
constexpr const char* kStateKey = "push";

struct Message {
    std::int64_t id = 0;
    PushData data;
};

}  // namespace

struct PushMessaging::Impl {
    // Kept in the profile: the address, the last message handed to the game, the account bound.
    std::string token, secret, boundUid;
    // The highest id handed to the game, not the highest fetched: messages still in the inbox are
    // not counted, so after a restart they are asked for again.
    std::int64_t lastId = 0;

    std::vector<std::string> topics;
    std::deque<Message> inbox;  ///< fetched and not yet handed over, oldest first
    bool tokenRaised = false;   ///< this run's token event has been raised
    bool busy = false;          ///< a request is on its way
    double nextPoll = 0;        ///< unscaled seconds
    // Requests hold weak pointers to this. It goes away with the Impl, and from then on their
    // answers are ignored.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

PushMessaging::PushMessaging(Device& device) : device_(device), impl_(std::make_unique<Impl>()) {
    const auto folder = device_.ProfileFolder();
    // Without a saved address there is nothing to decrypt, and the empty token makes OnFrameStart
    // register.
    if (!std::filesystem::exists(folder / FileName)) return;
    try {
        auto store = SecureStore::InFile(folder / FileName);
        const auto text = store.LoadOr<std::string>(kStateKey, ReadOrCreateSecret(folder / kKeyFile), "");
        if (text.empty()) return;
        const auto value = nlohmann::json::parse(text);
        // at() throws on a missing member. The catch below then resets the whole state, so that a
        // token without its secret is not kept half read.
        impl_->token = value.at("token").get<std::string>();
        impl_->secret = value.at("secret").get<std::string>();
        impl_->boundUid = value.at("bound").get<std::string>();
        impl_->lastId = value.at("last").get<std::int64_t>();
    } catch (const std::exception& e) {
        Log::Warning("The push address cannot be read ({}); a new one will be asked for", e.what());
        *impl_ = Impl{};
    }
}

PushMessaging::~PushMessaging() { *impl_->alive = false; }

PushMessaging& PushMessaging::Of(Device& device) {
    if (PushMessaging* found = device.Find<PushMessaging>()) return *found;
    return device.Add<PushMessaging>(device);
}

const std::string& PushMessaging::Token() const { return impl_->token; }

void PushMessaging::SubscribeToTopic(const std::string& topic) {
    // A topic added twice is listed once. The list lives in memory for this run and is not part of
    // what Keep saves.
    if (std::find(impl_->topics.begin(), impl_->topics.end(), topic) == impl_->topics.end()) {
        impl_->topics.push_back(topic);
    }
}

const std::vector<std::string>& PushMessaging::Topics() const { return impl_->topics; }

namespace {

// The secret, account and id come as arguments because Impl is private to the class and cannot be
// named here. A failed save is logged and the values in memory stay in use.
void Keep(Device& device, const PushMessaging& push, const std::string& secret, const std::string& bound,
          std::int64_t last) {
    const auto folder = device.ProfileFolder();
    try {
        auto store = SecureStore::InFile(folder / PushMessaging::FileName);
        const nlohmann::json value{{"token", push.Token()}, {"secret", secret}, {"bound", bound}, {"last", last}};
        store.Save(kStateKey, value.dump(), ReadOrCreateSecret(folder / kKeyFile));
    } catch (const std::exception& e) {
        Log::Warning("The push address cannot be kept: {}", e.what());
    }
}

HttpRequest JsonPost(const char* path, const nlohmann::json& body) {
    HttpRequest request{.method = "POST", .url = path};
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = body.dump();
    return request;
}

}  // namespace

void PushMessaging::OnFrameStart() {
    Impl& s = *impl_;
    auto keep = [this] { Keep(device_, *this, impl_->secret, impl_->boundUid, impl_->lastId); };

    // Waits until a handler is set, so a game that sets one late still hears of the token. The
    // flag goes up before the call, which keeps it to one event per address.
    if (!s.token.empty() && !s.tokenRaised && onTokenReceived) {
        s.tokenRaised = true;
        const std::string token = s.token;
        device_.Guard("push token", [&] { onTokenReceived(token); });
    }
    // Each message is handed over once: the last id is on disk before the next one goes.
    while (!s.inbox.empty() && onMessageReceived) {
        Message m = std::move(s.inbox.front());
        s.inbox.pop_front();
        // Saved before the handler runs, so a run that ends inside the handler does not bring the
        // same message back at the next start.
        s.lastId = m.id;
        keep();
        device_.Guard("push message", [&] { onMessageReceived(m.data); });
    }

    auto& services = ServicesClient::Of(device_);
    const double now = device_.Time().UnscaledTime();
    if (s.busy || services.Address().empty() || now < s.nextPoll) return;
    // Set before the answer is known, so a failed request also waits: sent at 10.0 seconds, the
    // next goes out no earlier than 12.0, unless the answer resets this to 0.
    s.nextPoll = now + kPollSeconds;
    s.busy = true;
    std::weak_ptr<bool> alive = s.alive;
    // Wraps each answer's handler: it drops the answer if the service is gone, and clears busy
    // before anything else so that a failed or unreadable answer does not stop later requests.
    auto done = [this, alive](auto handle) {
        return [this, alive, handle](const HttpResponse& r) {
            if (alive.expired()) return;
            impl_->busy = false;
            handle(r);
        };
    };

    if (s.token.empty()) {
        services.Send(JsonPost(services_api::kPushRegister, nlohmann::json::object()),
                      done([this, keep](const HttpResponse& r) {
                          if (!r.Ok()) return;
                          // With exceptions off, broken JSON parses to a discarded value, which
                          // is_object() turns away.
                          const auto reply = nlohmann::json::parse(r.body, nullptr, false);
                          if (!reply.is_object() || !reply.contains("token") || !reply.contains("secret")) return;
                          impl_->token = reply["token"].get<std::string>();
                          impl_->secret = reply["secret"].get<std::string>();
                          // A new address has no account bound and no messages read, so the next
                          // steps bind it and poll from id 0.
                          impl_->boundUid.clear();
                          impl_->lastId = 0;
                          impl_->tokenRaised = false;  // raised anew for the new address
                          impl_->nextPoll = 0;
                          keep();
                      }));
        return;
    }

    const nlohmann::json device{{"token", s.token}, {"secret", s.secret}};
    const ServiceSession* session = services.Session();
    const std::string signedIn = session ? session->userId : std::string();
    // Going from one account straight to another sends a bind for the new one with no unbind
    // before it. With nobody signed in and nothing bound, both texts are empty and polling goes
    // on.
    if (signedIn != s.boundUid) {
        // The layer, not the game, tells the server whose messages this device hears.
        const char* path = signedIn.empty() ? services_api::kPushUnbind : services_api::kPushBind;
        services.Send(JsonPost(path, device), done([this, keep, signedIn](const HttpResponse& r) {
                          if (!r.Ok()) return;
                          // Records the account the request was sent for, not the one signed in
                          // now. If that changed meanwhile, the comparison above differs again and
                          // another bind or unbind follows.
                          impl_->boundUid = signedIn;
                          impl_->nextPoll = 0;
                          keep();
                      }));
        return;
    }

    auto poll = device;
    poll["after"] = s.lastId;
    services.Send(JsonPost(services_api::kPushPoll, poll), done([this, keep](const HttpResponse& r) {
                      if (r.status == 403) {
                          // The server no longer knows this address (its store was replaced).
                          impl_->token.clear();
                          // With the token empty, the next frame that may send registers a new
                          // address instead of polling.
                          impl_->nextPoll = 0;
                          return;
                      }
                      if (!r.Ok()) return;
                      const auto reply = nlohmann::json::parse(r.body, nullptr, false);
                      if (!reply.is_object() || !reply.contains("messages")) return;
                      try {
                          // The poll asks from lastId, so messages still waiting in the inbox come
                          // back in the answer. With lastId 5 and 6 and 7 waiting, an answer of 6,
                          // 7, 8 adds just 8. This counts on ids rising within the answer.
                          std::int64_t newest = impl_->inbox.empty() ? impl_->lastId : impl_->inbox.back().id;
                          for (const auto& m : reply["messages"]) {
                              Message message{m.at("id").get<std::int64_t>(), {}};
                              if (message.id <= newest) continue;
                              // The data is a list of two-element arrays, which keeps the sender's
                              // order; a JSON object would be sorted by key here.
                              for (const auto& pair : m.at("data")) {
                                  message.data.emplace_back(pair.at(0).get<std::string>(),
                                                            pair.at(1).get<std::string>());
                              }
                              newest = message.id;
                              // Added once fully read, so when a later message is malformed the
                              // ones before it stay queued.
                              impl_->inbox.push_back(std::move(message));
                          }
                      } catch (const nlohmann::json::exception&) {
                          Log::Warning("A push answer could not be read");
                      }
                  }));
}

}  // namespace engine
