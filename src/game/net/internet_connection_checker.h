#pragma once
// InternetConnectionChecker: whether the device reaches a network (Wi-Fi, cable, the phone's own
// hotspot or carrier data) and, on request, whether the internet answers a ping. One per process,
// made on first use.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "engine/net/reachability.h"

namespace net {

class InternetConnectionChecker {
public:
    /// The checker; made on first use.
    static InternetConnectionChecker& Instance();

    /// Seconds before the ping check gives up; each internet check sets its own.
    float pingTimeOut = 5;

    /// A local network, the hotspot, or carrier data.
    static bool IsDeviceConnectedToNetwork();
    /// A local network, or else the phone's hotspot is on.
    bool IsWifiConnectedForAndroid();
    static bool IsDataConnectionOn();
    /// True on a local network; on carrier data only when allowed.
    bool IsPhysicalConnectionOn(bool allowCarrierDataNetwork);
    bool IsInLan();
    /// Asks the phone to switch its hotspot on.
    void CreateHotspot();
    /// Internet check by ping; while one runs, later callers only wait for its result.
    void CheckInternetConnectionByIpAddress(std::function<void(bool)> callback, const std::string& address,
                                            float timeOut);
    /// Internet check by host-name look-up (on a worker thread), then ping.
    void CheckInternetConnectionByHostName(std::function<void(bool)> callback, const std::string& hostName,
                                           float timeOut);
    void InternetAvailable();
    void InternetIsNotAvailable();
    void InvokeAction(bool available);
    void OnInternetConnectionDetected(bool available);

    InternetConnectionChecker() = default;

private:
    void CheckInternetConnectionByIpAddressMethod(std::function<void(bool)> callback, const std::string& address,
                                                  float timeOut);
    /// The worker thread's look-up; its result comes back on the main thread.
    void CheckInternetConnectionByHostNameMethod(std::function<void(bool)> callback, std::string hostName,
                                                 float timeOut);
    engine::Sequence CheckUsingPing(std::string address);
    /// The device's network state.
    static engine::net::NetworkReachability Reached();

    static engine::Static<std::unique_ptr<InternetConnectionChecker>> _instance;

    bool _internetConnectionCheckingProcessRunning = false;
    float _pingStartTime = 0;
    std::unique_ptr<engine::net::Ping> _ping;
    engine::Event<void(bool)> _actionAfterInternetCheck;
};

}  // namespace net
