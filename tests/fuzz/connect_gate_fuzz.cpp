// A listening endpoint's connection gate fed datagrams from anywhere. Each step of the input is a
// byte (bits 0-1: which of four addresses sends, bit 2: ten seconds pass first) and a datagram.
// Whatever comes, the gate reads nothing outside the datagram, lets the transport read only a
// request and never more than came, answers with its own challenges only, and admits a request it
// challenged once the same address sends it again with that challenge.

#include <cstdlib>
#include <vector>

#include "engine/net/wire/connect_gate.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::net::ConnectGate;
    using Verdict = ConnectGate::Verdict;
    static const ConnectGate gate;
    std::uint64_t now = 1'000'000'000;
    fuzz::Input in(data, size);
    while (!in.Empty()) {
        const std::uint8_t how = in.Byte();
        const std::uint32_t host = 0x0100007F + (how & 1);
        const std::uint16_t port = static_cast<std::uint16_t>(40000 + (how >> 1 & 1));
        if (how & 4) now += 10'000;
        const auto datagram = in.Packet();
        const auto screened = gate.Screen(datagram, host, port, now);
        switch (screened.verdict) {
            case Verdict::Admit:
                if (screened.requestBytes + engine::net::kChallengeBytes != datagram.size()) std::abort();
                break;
            case Verdict::Challenge: {
                if (!engine::net::IsChallenge(screened.challenge) || screened.requestBytes > datagram.size())
                    std::abort();
                std::vector<std::uint8_t> proof(datagram.begin(), datagram.begin() + screened.requestBytes);
                proof.insert(proof.end(), screened.challenge.begin(), screened.challenge.end());
                if (gate.Screen(proof, host, port, now).verdict != Verdict::Admit) std::abort();
                break;
            }
            case Verdict::Pass:
            case Verdict::Drop:
                break;
        }
    }
    return 0;
}
