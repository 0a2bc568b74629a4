/*
 * Announces a game over UDP broadcast and listens for such announcements, with one socket per
 * LanDiscovery. Initialize packs key, versions and text into a payload, which Update resends at
 * intervals in the server role. In the client role Update drains the socket, and ReadBroadcast
 * filters each datagram before OnReceivedBroadcast sees its text. The text travels as UTF-16LE but
 * is UTF-8 in memory, so both directions convert it. Open sockets are counted per device, and
 * every open must be matched by one Close.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/log.h"
#include "engine/net/lan_manager.h"

namespace engine::lan {

namespace {

constexpr std::size_t kHeaderBytes = 12;  ///< key, version, sub-version: three little-endian i32
constexpr std::size_t kMaxUnits = 1023;   ///< UTF-16 units of the text

/// Open discovery sockets per device, for IsRunning.
struct OpenCount {
    int open = 0;
};
Static<OpenCount> openSockets;

// The input is validated first, because the loop trusts lead bytes and reads their continuation
// bytes without a bounds check. On bad input ok is false and the result is empty.
std::vector<std::uint8_t> Utf16le(std::string_view utf8, bool& ok) {
    std::vector<std::uint8_t> out;
    ok = net::IsUtf8(utf8);
    if (!ok) return out;
    auto unit = [&](std::uint32_t u) {
        out.push_back(static_cast<std::uint8_t>(u));
        out.push_back(static_cast<std::uint8_t>(u >> 8));
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        std::uint32_t cp;
        std::size_t n;
        if (b < 0x80)
            cp = b, n = 1;
        else if (b < 0xe0)
            cp = b & 0x1f, n = 2;
        else if (b < 0xf0)
            cp = b & 0x0f, n = 3;
        else
            cp = b & 0x07, n = 4;
        // Each continuation byte adds six bits. E2 82 AC starts as 2, becomes 0x82, then 0x20AC,
        // and is written as the bytes AC 20.
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<std::uint8_t>(utf8[i + k]) & 0x3f);
        i += n;
        if (cp >= 0x10000) {
            // Code points above 0xFFFF need two units. For 0x1F600 the offset is 0xF600, whose
            // upper bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
            unit(0xd800 + ((cp - 0x10000) >> 10));
            unit(0xdc00 + ((cp - 0x10000) & 0x3ff));
        } else {
            unit(cp);
        }
    }
    return out;
}

/// The text of UTF-16LE units; false on a lone surrogate.
bool Utf8Of(std::span<const std::uint8_t> bytes, std::string& out) {
    auto put = [&](std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xc0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xe0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        }
    };
    // An odd last byte would be passed over here; ReadBroadcast refuses odd text lengths before
    // calling.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const std::uint32_t u = bytes[i] | (bytes[i + 1] << 8);
        if (u >= 0xd800 && u < 0xdc00) {
            if (i + 3 >= bytes.size()) return false;
            const std::uint32_t low = bytes[i + 2] | (bytes[i + 3] << 8);
            if (low < 0xdc00 || low >= 0xe000) return false;
            // Joins a surrogate pair: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The extra step of 2 below skips the low unit.
            put(0x10000 + ((u - 0xd800) << 10) + (low - 0xdc00));
            i += 2;
        } else if (u >= 0xdc00 && u < 0xe000) {
            return false;
        } else {
            put(u);
        }
    }
    return true;
}

}  // namespace

struct LanDiscovery::Impl {
    int fd = -1;
    // Kept as a pointer because Close can run from the destructor, when another device may be
    // current, and must lower the same count that Open raised.
    OpenCount* counter = nullptr;  ///< the device's count this socket is in
    std::vector<std::uint8_t> payload;
    double nextSend = 0;  ///< seconds of the device's unscaled clock

    ~Impl() { Close(); }
    void Close() {
        // Makes a second Close harmless, so the count drops once per opened socket.
        if (fd < 0) return;
        ::close(fd);
        fd = -1;
        if (counter) --counter->open;
        counter = nullptr;
    }
    bool Open() {
        Close();
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        counter = &openSockets.Get();
        ++counter->open;
        return true;
    }
};

bool LanDiscovery::Initialize() {
    if (!impl_) impl_ = std::make_shared<Impl>();
    // Comes before the payload is built, since the device's reach may replace the key that goes
    // into it.
    ApplyReach();
    bool ok = true;
    std::vector<std::uint8_t> text = Utf16le(broadcastData, ok);
    // Two bytes make a unit, so a character outside the 16-bit range counts twice. A failure
    // leaves any earlier payload in place.
    if (!ok || text.size() / 2 > kMaxUnits) {
        Log::Error("The broadcast text must be UTF-8 below 1024 characters");
        return false;
    }
    net::Writer w;
    w.U32(static_cast<std::uint32_t>(broadcastKey));
    w.U32(static_cast<std::uint32_t>(broadcastVersion));
    w.U32(static_cast<std::uint32_t>(broadcastSubVersion));
    w.Raw(text);
    impl_->payload = w.Take();
    return true;
}

void LanDiscovery::ApplyReach() {
    const LanReach& reach = LanReach::Of(Device::Current());
    if (reach.broadcastKey != 0) broadcastKey = reach.broadcastKey;
    // Keeps both sending and listening on the loopback network, overriding addresses set on the
    // component.
    if (reach.loopbackOnly) broadcastAddress = listenAddress = LanReach::kLoopbackBroadcast;
}

bool LanDiscovery::StartAsServer() {
    if (running_) return false;
    ApplyReach();
    // A built payload is never empty, as even an empty text leaves the 12 header bytes. An
    // existing one is sent as it stands, so a changed text needs another Initialize.
    if (!impl_ || impl_->payload.empty()) {
        if (!Initialize()) return false;
    }
    if (!impl_->Open()) return false;
    const int on = 1;
    ::setsockopt(impl_->fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    running_ = isServer_ = true;
    isClient_ = false;
    // Lets the first Update send at once instead of waiting a full interval.
    impl_->nextSend = 0;
    return true;
}

bool LanDiscovery::StartAsClient() {
    if (running_) return false;
    ApplyReach();
    if (!impl_) impl_ = std::make_shared<Impl>();
    if (!impl_->Open()) return false;
    // Both options must be set before bind, where they take effect.
    const int on = 1;
    // Several listeners on one machine all hear each broadcast.
    ::setsockopt(impl_->fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(impl_->fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(broadcastPort);
    if (::inet_pton(AF_INET, listenAddress.c_str(), &at.sin_addr) != 1 ||
        ::bind(impl_->fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
        Log::Error("Discovery cannot listen on {} port {}", listenAddress, broadcastPort);
        // Closing also takes the socket out of the device's count, so IsRunning does not report a
        // listener that failed to bind.
        impl_->Close();
        return false;
    }
    running_ = isClient_ = true;
    isServer_ = false;
    return true;
}

void LanDiscovery::StopBroadcast() {
    if (impl_) impl_->Close();
    running_ = isServer_ = isClient_ = false;
}

bool LanDiscovery::IsRunning(Device& device) {
    // The count is looked up for the current device, so the given one is made current for the
    // length of the call.
    DeviceScope scope(device);
    return openSockets->open > 0;
}

void LanDiscovery::Update() {
    if (!running_ || !impl_ || impl_->fd < 0) return;
    if (isServer_) {
        const double now = Device::Current().Time().UnscaledTime();
        if (now < impl_->nextSend) return;
        // The interval is in milliseconds and the clock in seconds: 500 puts the next send half a
        // second on. It is set before the send, so a bad address or failed send waits for the next
        // interval too.
        impl_->nextSend = now + broadcastInterval / 1000.0;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(broadcastPort);
        if (::inet_pton(AF_INET, broadcastAddress.c_str(), &to.sin_addr) != 1) return;
        ::sendto(impl_->fd, impl_->payload.data(), impl_->payload.size(), 0, reinterpret_cast<sockaddr*>(&to),
                 sizeof to);
        return;
    }
    // Holds the largest valid broadcast, 12 + 2 * 1023 = 2058 bytes.
    std::uint8_t buffer[kHeaderBytes + 2 * kMaxUnits];
    // At most 64 datagrams are taken per update, so heavy traffic cannot hold up the frame; the
    // rest wait in the socket.
    for (int k = 0; k < 64; ++k) {
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        // With MSG_TRUNC the size is the datagram's own: one too long for a broadcast is dropped
        // rather than read cut short.
        const ssize_t n =
            ::recvfrom(impl_->fd, buffer, sizeof buffer, MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &fromSize);
        // The socket does not block, so an empty queue also ends here as a negative result.
        if (n < 0) break;
        if (static_cast<std::size_t>(n) > sizeof buffer) continue;
        const std::optional<std::string> text =
            ReadBroadcast(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)), broadcastKey,
                          broadcastVersion, broadcastSubVersion);
        if (!text) continue;
        char ip[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &from.sin_addr, ip, sizeof ip);
        // The sender's IPv4 address is given in the IPv4-mapped IPv6 form.
        OnReceivedBroadcast(std::string("::ffff:") + ip, *text);
        if (!running_) break;  // the handler stopped listening
    }
}

std::optional<std::string> LanDiscovery::ReadBroadcast(std::span<const std::uint8_t> packet, int key, int version,
                                                       int subVersion) {
    // The size is checked before reading, so the three header fields are known to be present.
    // Exactly 12 bytes is valid and gives an empty text, which differs from nullopt.
    if (packet.size() < kHeaderBytes || packet.size() > kHeaderBytes + 2 * kMaxUnits) return std::nullopt;
    if ((packet.size() - kHeaderBytes) % 2 != 0) return std::nullopt;
    net::Reader r(packet);
    const auto theirKey = static_cast<int>(r.U32());
    const auto theirVersion = static_cast<int>(r.U32());
    const auto theirSubVersion = static_cast<int>(r.U32());
    // All three values must match; a broadcast from another game or version is skipped without a
    // log entry.
    if (theirKey != key || theirVersion != version || theirSubVersion != subVersion) return std::nullopt;
    std::string text;
    if (!Utf8Of(r.Raw(r.Left()), text)) return std::nullopt;
    return text;
}

void LanDiscovery::OnDestroy() { StopBroadcast(); }

}  // namespace engine::lan
