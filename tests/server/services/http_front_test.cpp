// The services' door, byte by byte: kept and pipelined requests as the game's client sends them, the
// "100 Continue" that a client may wait for, refusals of requests that break a limit, deadlines for
// idle and slow clients, and the number of connections one address may hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "raw_http.h"
#include "services_fixture.h"

namespace http_front_test {

namespace {

using raw_http::Clock;
using raw_http::SecondsSince;

// Talks to the server over raw sockets, so that a test controls which bytes arrive, when, and from
// which loopback address. The fixture shortens the server's deadlines and limits before it starts,
// and the tests then measure both the answer and the moment the connection closes. Timing checks
// use a lower and an upper bound: too early means that the wrong deadline fired, too late that
// none did. Two further fixtures change the setting: one leaves the deadlines alone to isolate the
// connection cap, the other puts TLS in front.
class HttpFront : public services_test::ServicesFixture {
protected:
    // The limits are set before the base SetUp so that the server starts with them, and the port
    // is known only afterwards. Several tests depend on these numbers: changing a deadline means
    // changing the pauses and time bounds below. With four places an address, a test here should
    // not hold more than four sockets open at once.
    void SetUp() override {
        settings_.http.idleSeconds = 0.4;
        settings_.http.requestSeconds = 0.8;
        settings_.http.bodyBytesPerSecond = 100;
        settings_.http.maxPerAddress = 4;
        settings_.maxBodyBytes = 4096;
        ServicesFixture::SetUp();
        port_ = host_->Port();
    }
    int Connect(const std::string& from = "127.0.0.1") const { return raw_http::Connect(from, port_); }

    int port_ = 0;
};

TEST_F(HttpFront, AKeptConnectionServesRequestsOneAfterAnotherAndPipelined) {
    const int fd = Connect();
    // Keeps bytes read past the end of one answer for the next Read. Pipelined answers can arrive
    // together, and without it the second would be lost.
    std::string leftover;
    ASSERT_TRUE(raw_http::Send(fd, raw_http::Get("/sync/remote-config")));
    EXPECT_EQ(raw_http::Read(fd, 5, &leftover).status, 200);
    // Two at once, and a third after a pause shorter than the idle deadline, on the same connection.
    ASSERT_TRUE(raw_http::Send(fd, raw_http::Get("/auth/me") + raw_http::Post("/auth/signin", "{}")));
    // The two requests fail in different ways, 401 and 400, so the statuses also prove that
    // answers come in the order of the requests.
    EXPECT_EQ(raw_http::Read(fd, 5, &leftover).status, 401);
    EXPECT_EQ(raw_http::Read(fd, 5, &leftover).status, 400);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The empty line in front of the request must be skipped and not taken for a broken request
    // line.
    ASSERT_TRUE(raw_http::Send(fd, "\r\n" + raw_http::Get("/sync/remote-config")));
    const auto third = raw_http::Read(fd, 5, &leftover);
    EXPECT_EQ(third.status, 200);
    EXPECT_NE(third.head.find("Keep-Alive"), std::string::npos);
    ::close(fd);
}

TEST_F(HttpFront, AClientThatEndsItsSideAfterItsRequestIsStillAnswered) {
    const int fd = Connect();
    ASSERT_TRUE(raw_http::Send(fd, raw_http::Get("/sync/remote-config")));
    ::shutdown(fd, SHUT_WR);
    // The client can send nothing more but can still read. The end of its input must not be taken
    // for a client that has left.
    const auto answer = raw_http::Read(fd, 5);
    EXPECT_EQ(answer.status, 200);
    EXPECT_NE(answer.head.find("Connection: close"), std::string::npos);
    EXPECT_TRUE(raw_http::ClosedWithin(fd, 2));
    ::close(fd);
}

TEST_F(HttpFront, AClientThatWaitsForLeaveToSendItsBodyIsToldAtOnce) {
    const int fd = Connect();
    const std::string body = R"({"name":"Ada","password":"secret1"})";
    const std::string request = raw_http::Post("/auth/signin", body, "Expect: 100-continue\r\n");
    // Sends the head alone by cutting the body's length off the end.
    ASSERT_TRUE(raw_http::Send(fd, request.substr(0, request.size() - body.size())));
    // The wait of 0.5 s is shorter than the 0.8 s a request may take, so the interim answer has to
    // come from the header and not from a deadline.
    const auto interim = raw_http::Read(fd, 0.5);
    EXPECT_EQ(interim.status, 100);
    ASSERT_TRUE(raw_http::Send(fd, body));
    EXPECT_EQ(raw_http::Read(fd, 5).status, 200);
    ::close(fd);
}

TEST_F(HttpFront, RequestsThatBreakALimitAreRefusedAndClosed) {
    // 101 short header lines, 1405 bytes in all, so this case aims at the number of lines. The 17
    // KiB line in the table aims at their size.
    const std::string lines = [] {
        std::string many;
        for (int i = 0; i < 101; ++i) many += "X-Line-" + std::to_string(i) + ": 1\r\n";
        return many;
    }();
    // The 413 case announces 5000 bytes against a limit of 4096 and sends none of them, so it must
    // be refused on the head alone. Two different lengths, a negative one or a space before the
    // colon leave the end of the body in doubt and give 400.
    const std::pair<std::string, int> cases[] = {
        {"POST /auth/signin HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 411},
        {"GET /auth/me HTTP/1.1\r\nX-Big: " + std::string(17 * 1024, 'x') + "\r\n\r\n", 431},
        {"GET /auth/me HTTP/1.1\r\n" + lines + "\r\n", 431},
        {"POST /auth/signin HTTP/1.1\r\nContent-Length: 5000\r\n\r\n", 413},
        {"POST /auth/signin HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n{}", 400},
        {"POST /auth/signin HTTP/1.1\r\nContent-Length: -2\r\n\r\n{}", 400},
        {"POST /auth/signin HTTP/1.1\r\nContent-Length : 2\r\n\r\n{}", 400},
        {"POST /auth/signin HTTP/1.1\r\nExpect: something\r\nContent-Length: 2\r\n\r\n{}", 417},
        {"NONSENSE\r\n\r\n", 400},
    };
    for (const auto& [request, status] : cases) {
        const int fd = Connect();
        ASSERT_TRUE(raw_http::Send(fd, request));
        EXPECT_EQ(raw_http::Read(fd, 5).status, status) << request.substr(0, 60);
        // The connection must not be kept after a refusal, because the server cannot tell where a
        // next request would begin.
        EXPECT_TRUE(raw_http::ClosedWithin(fd, 2)) << request.substr(0, 60);
        ::close(fd);
    }
}

TEST_F(HttpFront, RandomAndTruncatedBytesLeaveTheServerServing) {
    // A fixed seed repeats the same byte sequences from run to run, so a failure can be
    // reproduced.
    std::mt19937 random(34);
    // Fragments of real requests get further into the parser than pure noise would. The last one
    // is built with an explicit length because it starts with a zero byte, which would otherwise
    // end the text.
    const std::string pieces[] = {"GET ",
                                  "POST ",
                                  "/auth/signin",
                                  " HTTP/1.1",
                                  "\r\n",
                                  "\r\n\r\n",
                                  ":",
                                  "Content-Length: ",
                                  "12",
                                  "Expect: 100-continue",
                                  "Transfer-Encoding: x",
                                  "{}",
                                  std::string("\0\xff", 2)};
    for (int i = 0; i < 300; ++i) {
        std::string bytes;
        const int count = std::uniform_int_distribution<int>(1, 12)(random);
        for (int p = 0; p < count; ++p) bytes += pieces[random() % std::size(pieces)];
        const int fd = Connect();
        // Cuts at a random place from nothing to the full text, so some connections close without
        // sending a byte. The result is ignored since the server may already have hung up.
        raw_http::Send(fd, bytes.substr(0, random() % (bytes.size() + 1)));
        ::close(fd);
    }
    // Complete requests among them may still hold the workers, and with them the address's few
    // places, for a moment on a loaded machine: the server is serving again once they are done.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (status != 200 && Clock::now() < deadline) {
        // Each try opens a new connection. Only a 200 ends the loop early, and any other outcome
        // is tried again after 50 ms until the five seconds are over.
        status = raw_http::Exchange("127.0.0.1", port_, raw_http::Get("/sync/remote-config"), 5).status;
        if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(status, 200);
}

TEST_F(HttpFront, IdleAndSlowClientsAreClosedAtTheirDeadlines) {
    const auto start = Clock::now();
    // Three clients run side by side against one start time. The silent one is due at 0.4 s, the
    // one with an unfinished head at 0.8 s and the one with a slow body at 1.2 s.
    const int idle = Connect(), slowHead = Connect(), slowBody = Connect();
    ASSERT_TRUE(raw_http::Send(slowHead, "GET /auth/me HTTP/1.1\r\n"));
    // 40 bytes at 100 bytes a second: 0.4 s more than the head's 0.8 s.
    ASSERT_TRUE(raw_http::Send(slowBody, raw_http::Post("/auth/signin", std::string(40, ' ')).substr(0, 100)));
    // Each is closed at its deadline, give or take the server's sweeps and a busy machine.
    EXPECT_TRUE(raw_http::ClosedWithin(idle, 2));
    const double idleClosed = SecondsSince(start);
    EXPECT_GT(idleClosed, 0.3);
    EXPECT_LT(idleClosed, 1.4);
    // Adds a header line about every 0.1 s. Progress must not push the deadline back: the head has
    // 0.8 s in total, however steadily it trickles in.
    for (int i = 0; i < 30 && !raw_http::ClosedWithin(slowHead, 0.1); ++i) raw_http::Send(slowHead, "X-Slow: 1\r\n");
    const double headClosed = SecondsSince(start);
    EXPECT_GT(headClosed, 0.7);
    EXPECT_LT(headClosed, 1.8);
    EXPECT_TRUE(raw_http::ClosedWithin(slowBody, 3));
    const double bodyClosed = SecondsSince(start);
    // Above 1.1 s shows that the body's allowance was added to the 0.8 s for the head.
    EXPECT_GT(bodyClosed, 1.1);
    EXPECT_LT(bodyClosed, 2.2);
    for (int fd : {idle, slowHead, slowBody}) ::close(fd);

    // A slow body that keeps to its allowance is served.
    const int patient = Connect();
    // The body has 35 bytes, worth 0.35 s more, so the whole request may take 1.15 s. The pause of
    // 0.7 s fits in that, and being longer than the idle limit of 0.4 s it also shows that a
    // request under way does not count as idle.
    const std::string request = raw_http::Post("/auth/signin", R"({"name":"Bea","password":"secret1"})");
    ASSERT_TRUE(raw_http::Send(patient, request.substr(0, request.size() - 10)));
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    ASSERT_TRUE(raw_http::Send(patient, request.substr(request.size() - 10)));
    EXPECT_EQ(raw_http::Read(patient, 5).status, 200);
    ::close(patient);
}

/// The server's own deadlines, and four connections an address.
class HttpFrontCaps : public services_test::ServicesFixture {
protected:
    // Leaves the deadlines alone: with the short idle limit of the other fixture, the held
    // connections would close for being idle and hide the effect of the cap.
    void SetUp() override {
        settings_.http.maxPerAddress = 4;
        ServicesFixture::SetUp();
    }
};

TEST_F(HttpFrontCaps, OneAddressHoldsOnlySoManyConnectionsAndItsNewestIsServed) {
    const int port = host_->Port();
    std::vector<int> held;
    for (int i = 0; i < 10; ++i) held.push_back(raw_http::Connect("127.0.0.5", port));
    // The six oldest made way as the others came; the four newest stay.
    std::vector<bool> closed(held.size());
    // Polls until six are closed or 40 rounds have passed. The "||" keeps a connection marked once
    // it was seen closed and does not probe it again.
    for (int tick = 0; tick < 40 && std::count(closed.begin(), closed.end(), true) < 6; ++tick) {
        for (std::size_t i = 0; i < held.size(); ++i) closed[i] = closed[i] || raw_http::ClosedWithin(held[i], 0.005);
    }
    EXPECT_EQ(closed, std::vector<bool>({true, true, true, true, true, true, false, false, false, false}));
    const auto start = Clock::now();
    // An eleventh connection from a full address must get a place and an answer at once, without
    // waiting for an older one to time out.
    EXPECT_EQ(raw_http::Exchange("127.0.0.5", port, raw_http::Get("/sync/remote-config"), 5).status, 200);
    EXPECT_LT(SecondsSince(start), 1.0);
    // Another address is not counted with it.
    for (int i = 0; i < 4; ++i) held.push_back(raw_http::Connect("127.0.0.6", port));
    // The four new ones sit at indexes 10 to 13 of the 14 held. All four stay open although the
    // first address has used up its own places.
    for (std::size_t i = held.size() - 4; i < held.size(); ++i) EXPECT_FALSE(raw_http::ClosedWithin(held[i], 0.1));
    for (int fd : held) ::close(fd);
}

class HttpFrontTls : public HttpFront {
protected:
    // The certificate and key must exist before HttpFront::SetUp starts the server with them. The
    // folder carries the process id so that parallel runs do not overwrite each other's keys.
    void SetUp() override {
        const auto folder = std::filesystem::temp_directory_path() / ("tls-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        settings_.certFile = folder / "cert.pem";
        settings_.keyFile = folder / "key.pem";
        // A self-signed certificate for the address 127.0.0.1. The client connects by address, so
        // the address has to be among the certificate's alternative names for the check to pass.
        const std::string make =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1"
            " -subj /CN=services -addext subjectAltName=IP:127.0.0.1 -keyout '" +
            settings_.keyFile.string() + "' -out '" + settings_.certFile.string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(make.c_str()), 0);
        HttpFront::SetUp();
    }
    // Stops the server before its certificate folder is deleted.
    void TearDown() override {
        HttpFront::TearDown();
        std::filesystem::remove_all(settings_.certFile.parent_path());
    }
};

TEST_F(HttpFrontTls, TlsServesKeptConnectionsAndClosesAHandshakeThatNeverComes) {
    ASSERT_TRUE(host_->Secure());
    httplib::SSLClient tls("127.0.0.1", port_);
    // The certificate signed itself, so the client takes the same file as its authority and keeps
    // verification on.
    tls.set_ca_cert_path(settings_.certFile.c_str());
    // Without this the client would open a new connection for each request, and the loop would not
    // test a kept one.
    tls.set_keep_alive(true);
    for (int i = 0; i < 3; ++i) {
        const auto r = tls.Get("/sync/remote-config");
        ASSERT_TRUE(r) << httplib::to_string(r.error());
        EXPECT_EQ(r->status, 200);
    }
    const auto signIn = tls.Post("/auth/signin", R"({"name":"Tess","password":"secret1"})", "application/json");
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->status, 200);

    // The handshake is part of the first request's time: silence, or a few bytes of it, are closed.
    const auto start = Clock::now();
    // Plain sockets that never finish a handshake: one stays silent, the other stops after a few
    // bytes.
    const int silent = Connect(), partial = Connect();
    // The length is given because the last byte is zero, which would otherwise be cut off.
    ASSERT_TRUE(raw_http::Send(partial, std::string("\x16\x03\x01\x02\x00", 5)));
    EXPECT_TRUE(raw_http::ClosedWithin(silent, 2));
    EXPECT_TRUE(raw_http::ClosedWithin(partial, 2));
    // More than 0.7 s shows that even the silent client is held to the 0.8 s for a request and not
    // to the idle limit of 0.4 s.
    EXPECT_GT(SecondsSince(start), 0.7);
    EXPECT_LT(SecondsSince(start), 1.8);
    for (int fd : {silent, partial}) ::close(fd);
}

}  // namespace

}  // namespace http_front_test
