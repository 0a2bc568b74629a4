// The direct status send: it reaches the device with that push token, carrying only the user id
// and the handshake; it is refused while the game holds no server key, and it never goes to a
// server whose certificate does not verify for the address, whatever else is right about it.

#include "game/services/fire_base_web_houk.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "../../engine/fixture.h"
#include "engine/online/backend_settings.h"
#include "engine/online/services_client.h"
#include "engine/storage/temp_folder.h"
#include "game/lobby/user_profile_info.h"
#include "server/services/push.h"
#include "server/services/services_host.h"

namespace fire_base_web_houk_test {

namespace {

namespace fs = std::filesystem;

/// Writes a self-signed certificate for `subjectAltName` ("IP:127.0.0.1", "DNS:elsewhere.example")
/// and its key; the certificate is also the authority that a client told to trust it trusts.
void WriteCertificate(const fs::path& cert, const fs::path& key, const std::string& subjectAltName) {
    EVP_PKEY* pkey = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    ASSERT_NE(pkey, nullptr);
    X509* x509 = X509_new();
    X509_set_version(x509, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    X509_gmtime_adj(X509_getm_notBefore(x509), -60);
    X509_gmtime_adj(X509_getm_notAfter(x509), 24 * 3600);
    X509_set_pubkey(x509, pkey);
    X509_NAME* name = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Test services"), -1,
                               -1, 0);
    X509_set_issuer_name(x509, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x509, x509, nullptr, nullptr, 0);
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, subjectAltName},
                                     std::pair{NID_basic_constraints, std::string("critical,CA:TRUE")}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
        X509_add_ext(x509, ext, -1);
        X509_EXTENSION_free(ext);
    }
    ASSERT_GT(X509_sign(x509, pkey, EVP_sha256()), 0);
    FILE* out = std::fopen(cert.c_str(), "w");
    PEM_write_X509(out, x509);
    std::fclose(out);
    out = std::fopen(key.c_str(), "w");
    PEM_write_PrivateKey(out, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(x509);
    EVP_PKEY_free(pkey);
}

class FireBaseWebHoukTest : public enginetest::DeviceTest {
protected:
    FireBaseWebHoukTest() { lobby::UserProfileInfo::SetUid("123"); }

    /// Starts the services, over TLS with the certificate for `subjectAltName` when one is named,
    /// and registers the friend's phone.
    void StartServices(const std::string& subjectAltName = "") {
        server::services::ServicesSettings settings{
            .dataFolder = data_.Path(), .pushServerKey = "operator-key", .quickPasswordHashes = true};
        std::string scheme = "http";
        if (!subjectAltName.empty()) {
            settings.certFile = data_.Path() / "cert.pem";
            settings.keyFile = data_.Path() / "key.pem";
            WriteCertificate(settings.certFile, settings.keyFile, subjectAltName);
            scheme = "https";
        }
        host_ = std::make_unique<server::services::ServicesHost>(settings);
        ASSERT_TRUE(host_->Start("127.0.0.1", 0)) << host_->Error();
        engine::ServicesClient::Of(device_).SetAddress(scheme + "://127.0.0.1:" + std::to_string(host_->Port()));
        db_ = std::make_unique<server::services::Database>(data_.Path() / "services.db");
        friendsPhone_ = server::services::PushQueue(*db_).Register();
    }
    std::vector<server::services::PushQueue::Message> Received() {
        return server::services::PushQueue(*db_).Take(friendsPhone_.token, 0);
    }
    void Send(const std::string& key) {
        engine::BackendSettings::Of(device_).pushServerKey = key;
        auto& hook = engine::SceneObject::Create("WebHook").AddComponent<services::FireBaseWebHouk>();
        hook.SendOnlineStatus(friendsPhone_.token, "5");
        for (int i = 0; i < 400 && engine::HttpClient::Of(device_).OpenTransfers() > 0; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Frame();
        engine::Destroy(hook.Object());
        services::FireBaseWebHouk::Instance = nullptr;
        Frame();
    }

    TempFolder data_;
    std::unique_ptr<server::services::ServicesHost> host_;
    std::unique_ptr<server::services::Database> db_;
    server::services::PushQueue::Address friendsPhone_;
};

const server::services::PushData kStatus{{"uid", "123"}, {"handshakenumber", "5"}};

TEST_F(FireBaseWebHoukTest, TheStatusReachesTheTokensDeviceOnlyWithTheServerKey) {
    StartServices();
    Send("");
    EXPECT_TRUE(Received().empty());
    Send("operator-key");
    const auto got = Received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].data, kStatus);
}

TEST_F(FireBaseWebHoukTest, ACertificateForAnotherHostIsRefusedEvenWhenItsChainIsTrusted) {
    StartServices("DNS:elsewhere.example");
    engine::ServicesClient::Of(device_).SetCertificateAuthority((data_.Path() / "cert.pem").string());
    Send("operator-key");
    EXPECT_TRUE(Received().empty());
}

TEST_F(FireBaseWebHoukTest, ACertificateForTheAddressIsAcceptedOnlyFromATrustedAuthority) {
    StartServices("IP:127.0.0.1");
    Send("operator-key");  // the system's authorities know nothing of it
    EXPECT_TRUE(Received().empty());
    engine::ServicesClient::Of(device_).SetCertificateAuthority((data_.Path() / "cert.pem").string());
    Send("operator-key");
    const auto got = Received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].data, kStatus);
}

}  // namespace

}  // namespace fire_base_web_houk_test
