#pragma once
// Push messages from the game's own server: data messages (an ordered text map) that only the
// server originates, delivered to this device while the game runs and queued by the server while
// it does not. The device has one push token for its profile; the layer binds it to the signed-in
// account (ServicesClient), so messages for the player reach every device the player is signed
// in on. Handlers, the token and messages that arrived before a handler was set are kept for the
// whole run. Everything is raised on the main thread.
//
//   auto& push = engine::PushMessaging::Of(device);
//   push.onTokenReceived = [](const std::string& token) { ... };
//   push.onMessageReceived = [](const engine::PushData& data) { ... };
//   push.SubscribeToTopic("android");

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/device.h"

namespace engine {

/// One message's data, in the order the sender gave it.
using PushData = std::vector<std::pair<std::string, std::string>>;

class PushMessaging : public Service {
public:
    static constexpr const char* FileName = "push.dat";
    /// Seconds of unscaled time between two questions for new messages.
    static constexpr double kPollSeconds = 2;

    explicit PushMessaging(Device& device);
    ~PushMessaging() override;

    static PushMessaging& Of(Device& device);

    /// Raised once at every start (on a later frame), and again should the token change.
    std::function<void(const std::string& token)> onTokenReceived;
    /// Raised for each message, in the order the server queued them.
    std::function<void(const PushData& data)> onMessageReceived;

    /// This device's push token; empty until it is known.
    const std::string& Token() const;
    /// Topics this device listens to; the server sends to accounts, so this only records them.
    void SubscribeToTopic(const std::string& topic);
    const std::vector<std::string>& Topics() const;

    /// Asks the server for new messages now and then, and binds the token to the signed-in account.
    void OnFrameStart() override;

private:
    struct Impl;
    Device& device_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
