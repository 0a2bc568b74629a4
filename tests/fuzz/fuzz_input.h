#pragma once
// The bytes of one fuzz input, taken apart by a target: single bytes that choose what happens
// next, and packets (a little-endian u16 length, then that many bytes, fewer at the end).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace fuzz {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

    bool Empty() const { return at_ >= bytes_.size(); }
    /// The next byte; 0 once the input is used up.
    std::uint8_t Byte() { return Empty() ? 0 : bytes_[at_++]; }
    std::span<const std::uint8_t> Take(std::size_t count) {
        count = std::min(count, bytes_.size() - at_);
        auto taken = bytes_.subspan(at_, count);
        at_ += count;
        return taken;
    }
    std::span<const std::uint8_t> Packet() {
        const std::size_t low = Byte();
        const std::size_t high = Byte();
        return Take(low | (high << 8));
    }
    std::span<const std::uint8_t> Rest() { return Take(bytes_.size() - at_); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

/// Packets as Input::Packet reads them, for seeds.
inline void AppendPacket(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> packet) {
    out.push_back(static_cast<std::uint8_t>(packet.size()));
    out.push_back(static_cast<std::uint8_t>(packet.size() >> 8));
    out.insert(out.end(), packet.begin(), packet.end());
}

}  // namespace fuzz

/// Every target's body; libFuzzer calls it, and so does the plain driver of builds without it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
