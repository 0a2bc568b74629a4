/*
 * Answers questions about the device's current network and tests internet access by pinging an
 * address. One check runs at a time: the public calls set a running flag, a host name is first
 * resolved on a separate thread, and CheckUsingPing then polls the ping frame by frame. The
 * outcome ends in InvokeAction, which tells the waiting callbacks and clears the flag. Callbacks,
 * ping and flag are shared state, so they are touched on the device's thread and not by the
 * look-up thread.
 */
#include "game/net/internet_connection_checker.h"

#include <thread>

namespace net {

using engine::net::NetworkReachability;

engine::Static<std::unique_ptr<InternetConnectionChecker>> InternetConnectionChecker::_instance;

InternetConnectionChecker& InternetConnectionChecker::Instance() {
    std::unique_ptr<InternetConnectionChecker>& held = _instance.Get();
    // Created on the first call and reused afterwards.
    if (!held) held = std::make_unique<InternetConnectionChecker>();
    return *held;
}

NetworkReachability InternetConnectionChecker::Reached() {
    return engine::net::Reachability::Of(engine::Device::Current()).Current();
}

bool InternetConnectionChecker::IsDeviceConnectedToNetwork() {
    // Being the hotspot counts as connected too, because IsWifiConnectedForAndroid also accepts
    // that.
    return Instance().IsWifiConnectedForAndroid() || Reached() == NetworkReachability::ReachableViaCarrierDataNetwork;
}

// ---- InternetConnectionChecker ----

bool InternetConnectionChecker::IsWifiConnectedForAndroid() {
    if (Reached() == NetworkReachability::ReachableViaLocalAreaNetwork) return true;
    // A phone that is itself the hotspot hosts the local network.
    return engine::net::Reachability::Of(engine::Device::Current()).HotspotOn();
}

bool InternetConnectionChecker::IsDataConnectionOn() {
    return Reached() == NetworkReachability::ReachableViaCarrierDataNetwork;
}

bool InternetConnectionChecker::IsPhysicalConnectionOn(bool allowCarrierDataNetwork) {
    const NetworkReachability reached = Reached();
    if (reached == NetworkReachability::ReachableViaLocalAreaNetwork) return true;
    // Carrier data counts only if the caller allows it; a local network has already been accepted
    // above.
    return allowCarrierDataNetwork && reached == NetworkReachability::ReachableViaCarrierDataNetwork;
}

bool InternetConnectionChecker::IsInLan() { return Reached() == NetworkReachability::ReachableViaLocalAreaNetwork; }

void InternetConnectionChecker::CreateHotspot() {
    engine::net::Reachability::Of(engine::Device::Current()).RequestHotspot();
}

void InternetConnectionChecker::CheckInternetConnectionByIpAddress(std::function<void(bool)> callback,
                                                                   const std::string& address, float timeOut) {
    // A caller who joins a running check gets that check's result; its own address and timeOut are
    // not used.
    if (_internetConnectionCheckingProcessRunning) {
        // The caller hears the result of the check in progress.
        if (callback) _actionAfterInternetCheck.Add(std::move(callback));
        return;
    }
    // Set before the method starts, because with no network the check ends inside that call and
    // InvokeAction clears the flag. Setting it afterwards would leave it on and block later
    // checks.
    _internetConnectionCheckingProcessRunning = true;
    CheckInternetConnectionByIpAddressMethod(std::move(callback), address, timeOut);
}

void InternetConnectionChecker::CheckInternetConnectionByHostName(std::function<void(bool)> callback,
                                                                  const std::string& hostName, float timeOut) {
    if (_internetConnectionCheckingProcessRunning) {
        if (callback) _actionAfterInternetCheck.Add(std::move(callback));
        return;
    }
    _internetConnectionCheckingProcessRunning = true;
    CheckInternetConnectionByHostNameMethod(std::move(callback), hostName, timeOut);
}

void InternetConnectionChecker::InternetAvailable() { InvokeAction(true); }

void InternetConnectionChecker::InternetIsNotAvailable() { InvokeAction(false); }

// The common end of a check: a ping reply, an invalid ping, a timeout, a failed look-up and an
// unreachable network all arrive here.
void InternetConnectionChecker::InvokeAction(bool available) {
    _ping.reset();
    // Every waiting caller hears this result once; a later call starts a new check.
    OnInternetConnectionDetected(available);
    _actionAfterInternetCheck = {};
    _internetConnectionCheckingProcessRunning = false;
}

void InternetConnectionChecker::OnInternetConnectionDetected(bool available) {
    if (!_actionAfterInternetCheck.Empty()) _actionAfterInternetCheck(available);
}

void InternetConnectionChecker::CheckInternetConnectionByIpAddressMethod(std::function<void(bool)> callback,
                                                                         const std::string& address, float timeOut) {
    pingTimeOut = timeOut;
    // Added before the reachability test, since the failure path notifies the callbacks at once
    // and would miss this one.
    if (callback) _actionAfterInternetCheck.Add(std::move(callback));
    if (Reached() == NetworkReachability::NotReachable) {
        InternetIsNotAvailable();
        return;
    }
    engine::Timing::Run(CheckUsingPing(address));
}

void InternetConnectionChecker::CheckInternetConnectionByHostNameMethod(std::function<void(bool)> callback,
                                                                        std::string hostName, float timeOut) {
    engine::Device& device = engine::Device::Current();
    // Copied here, before the thread starts, so the thread works on its own resolver, callback and
    // host name.
    auto resolver = engine::net::Reachability::Of(device).resolver;
    // The look-up blocks, so it runs on a thread of its own, which touches nothing of the checker
    // and hands its outcome back to the device's thread.
    std::thread([&device, resolver = std::move(resolver), callback = std::move(callback), hostName, timeOut] {
        std::vector<std::string> addresses;
        try {
            // A missing resolver and a throwing one both leave the list empty, which is reported
            // as no internet. An exception escaping the thread's function would end the program.
            if (resolver) addresses = resolver(hostName);
        } catch (...) {
            addresses.clear();
        }
        device.Post([callback, addresses = std::move(addresses), timeOut] {
            InternetConnectionChecker& checker = Instance();
            if (addresses.empty()) {
                // The callback has travelled with the look-up and is not yet registered, so it
                // must be added before the failure is announced.
                if (callback) checker._actionAfterInternetCheck.Add(callback);
                checker.InternetIsNotAvailable();
                return;
            }
            // Only the first resolved address is pinged; the others are not tried.
            checker.CheckInternetConnectionByIpAddressMethod(callback, addresses.front(), timeOut);
        });
    }).detach();
}

// The address is taken by value because the coroutine lives on across frames, when a reference to
// the caller's string could be dangling.
engine::Sequence InternetConnectionChecker::CheckUsingPing(std::string address) {
    engine::Device& device = engine::Device::Current();
    _ping = engine::net::Reachability::Of(device).StartPing(address);
    _pingStartTime = static_cast<float>(device.Time().Time());
    for (;;) {
        if (!_ping || !_ping->valid()) {
            InternetIsNotAvailable();
            co_return;
        }
        // Tested before the timeout, so a reply noticed on the frame where time runs out still
        // counts as success.
        if (_ping->isDone()) {
            InternetAvailable();
            co_return;
        }
        // With a start at 10 and a timeout of 2, the check still waits at exactly 12 and gives up
        // on the first frame after it.
        if (device.Time().Time() - _pingStartTime > pingTimeOut) {
            InternetIsNotAvailable();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace net
