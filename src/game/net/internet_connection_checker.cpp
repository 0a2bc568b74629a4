#include "game/net/internet_connection_checker.h"

namespace net {

engine::Static<std::unique_ptr<InternetConnectionChecker>> InternetConnectionChecker::_instance;

InternetConnectionChecker& InternetConnectionChecker::Instance() {
    std::unique_ptr<InternetConnectionChecker>& held = _instance.Get();
    if (!held) held = std::make_unique<InternetConnectionChecker>();
    return *held;
}

bool InternetConnectionChecker::IsDeviceConnectedToNetwork() {
    // TODO: issue 10 checks Wi-Fi, LAN, the hotspot and carrier data; until then always connected.
    return true;
}

// ---- InternetConnectionChecker ----

bool InternetConnectionChecker::IsWifiConnectedForAndroid() {
    // TODO: issue 10 answers whether a local network, or else the phone's hotspot is on.
    return false;
}

bool InternetConnectionChecker::IsDataConnectionOn() {
    // TODO: issue 10 builds IsDataConnectionOn.
    return false;
}

bool InternetConnectionChecker::IsPhysicalConnectionOn(bool allowCarrierDataNetwork) {
    // TODO: issue 10 answers whether true on a local network; on carrier data only when allowed.
    return false;
}

bool InternetConnectionChecker::IsInLan() {
    // TODO: issue 10 builds IsInLan.
    return false;
}

void InternetConnectionChecker::CreateHotspot() {
    // TODO: issue 10 asks the phone to switch its hotspot on.
}

void InternetConnectionChecker::CheckInternetConnectionByIpAddress(std::function<void(bool)> callback,
                                                                   const std::string& address, float timeOut) {
    // TODO: issue 10 internet check by ping; while one runs, later callers only wait for its result.
}

void InternetConnectionChecker::CheckInternetConnectionByHostName(std::function<void(bool)> callback,
                                                                  const std::string& hostName, float timeOut) {
    // TODO: issue 10 internet check by host-name look-up (on a worker thread), then ping.
}

void InternetConnectionChecker::InternetAvailable() {
    // TODO: issue 10 builds InternetAvailable.
}

void InternetConnectionChecker::InternetIsNotAvailable() {
    // TODO: issue 10 builds InternetIsNotAvailable.
}

void InternetConnectionChecker::InvokeAction(bool available) {
    // TODO: issue 10 builds InvokeAction.
}

void InternetConnectionChecker::OnInternetConnectionDetected(bool available) {
    // TODO: issue 10 builds OnInternetConnectionDetected.
}

void InternetConnectionChecker::CheckInternetConnectionByIpAddressMethod(const std::string& address, float timeOut) {
    // TODO: issue 10 builds CheckInternetConnectionByIpAddressMethod.
}

void InternetConnectionChecker::CheckInternetConnectionByHostNameMethod(std::function<void(bool)> callback,
                                                                        std::string hostName, float timeOut) {
    // TODO: issue 10 the worker thread's look-up; its result comes back on the main thread.
}

engine::Sequence InternetConnectionChecker::CheckUsingPing(std::string address) {
    // TODO: issue 10 builds CheckUsingPing.
    co_return;
}

}  // namespace net
