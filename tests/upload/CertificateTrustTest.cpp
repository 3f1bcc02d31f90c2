#include "ChainServer.h"
#include "RestClient.h"
#include "TestCertificates.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using namespace TestCertificates;

Options withValidity(Options options, long notBeforeDays, long notAfterDays) {
    options.notBeforeDays = notBeforeDays;
    options.notAfterDays = notAfterDays;
    return options;
}

// Each case: the chain the server presents, the CA file the client trusts beside the
// system's authorities, and whether the request is answered.
struct TrustCase {
    const char* name;
    bool answered;
    // Fills the chain (the server's certificate first, then what the server sends with it)
    // and the CA file.
    std::function<void(std::vector<Identity>& chain, std::vector<Identity>& caFile)> make;
};

using Chain = std::vector<Identity>;

const TrustCase TrustCases[] = {
    {"ServerOfTheCAFileAuthority", true,
     [](Chain& chain, Chain& caFile) {
         caFile.push_back(authority("Test CA"));
         chain.push_back(issue(loopbackServer(), &caFile[0]));
     }},
    {"IntermediateSentByTheServer", true,
     [](Chain& chain, Chain& caFile) {
         caFile.push_back(authority("Test Root"));
         const Identity intermediate = authority("Test Intermediate", &caFile[0]);
         chain.push_back(issue(loopbackServer(), &intermediate));
         chain.push_back(intermediate);
     }},
    {"SelfSignedServerInTheCAFile", true,
     [](Chain& chain, Chain& caFile) {
         chain.push_back(issue(loopbackServer()));
         caFile.push_back(chain[0]);
     }},
    {"Expired", false,
     [](Chain& chain, Chain& caFile) {
         caFile.push_back(authority("Test CA"));
         chain.push_back(issue(withValidity(loopbackServer(), -60, -1), &caFile[0]));
     }},
    {"NotYetValid", false,
     [](Chain& chain, Chain& caFile) {
         caFile.push_back(authority("Test CA"));
         chain.push_back(issue(withValidity(loopbackServer(), 2, 30), &caFile[0]));
     }},
    {"ForAnotherHost", false,
     [](Chain& chain, Chain& caFile) {
         caFile.push_back(authority("Test CA"));
         Options other = loopbackServer("DNS:other.example, IP:127.0.0.2");
         other.commonName = "other.example";
         chain.push_back(issue(other, &caFile[0]));
     }},
    {"SelfSignedNotInTheCAFile", false,
     [](Chain& chain, Chain& caFile) {
         caFile.push_back(authority("Test CA"));
         chain.push_back(issue(loopbackServer()));
     }},
    {"OfAnUnknownAuthority", false,
     [](Chain& chain, Chain& caFile) {
         caFile.push_back(authority("Test CA"));
         const Identity unknown = authority("Unknown CA");
         chain.push_back(issue(loopbackServer(), &unknown));
     }},
    {"IssuedByACertificateThatIsNoAuthority", false,
     [](Chain& chain, Chain& caFile) {
         Options notAnAuthority = loopbackServer();
         notAnAuthority.commonName = "Not a CA";
         caFile.push_back(issue(notAnAuthority));
         chain.push_back(issue(loopbackServer(), &caFile[0]));
     }},
    {"ForClientsOnly", false,
     [](Chain& chain, Chain& caFile) {
         caFile.push_back(authority("Test CA"));
         Options clientOnly = loopbackServer();
         clientOnly.extendedKeyUsage = "clientAuth";
         chain.push_back(issue(clientOnly, &caFile[0]));
     }},
    {"OfAnExpiredAuthority", false,
     [](Chain& chain, Chain& caFile) {
         caFile.push_back(authority("Old CA", nullptr, -90, -1));
         chain.push_back(issue(loopbackServer(), &caFile[0]));
     }},
};

void PrintTo(const TrustCase& c, std::ostream* out) {
    *out << c.name;
}

class CertificateTrust : public ::testing::TestWithParam<TrustCase> {};

TEST_P(CertificateTrust, OnlyAChainTheTrustedAuthoritiesVouchForIsAnswered) {
    std::vector<Identity> chain;
    std::vector<Identity> caFile;
    GetParam().make(chain, caFile);
    std::vector<const Identity*> presented;
    for (const Identity& certificate : chain)
        presented.push_back(&certificate);
    ChainServer peer(presented);

    QTemporaryDir dir;
    const QString caFilePath = dir.filePath("ca.pem");
    ASSERT_TRUE(writeCaFile(caFilePath, caFile));

    RestClient client;
    client.setBaseUrl(peer.url());
    client.setCAFile(caFilePath);
    client.setTimeoutMs(10000);
    RestRequest request;
    request.setResource(QStringLiteral("test/echo"));
    std::optional<QString> refusal;
    try {
        EXPECT_EQ(client.execute(request).content, "ok");
    } catch (const ERestTransportError& error) {
        refusal = error.message();
    }
    if (GetParam().answered) {
        EXPECT_FALSE(refusal) << refusal->toStdString();
    } else {
        ASSERT_TRUE(refusal) << "answered";
        EXPECT_TRUE(refusal->contains("secure connection")) << refusal->toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, CertificateTrust, ::testing::ValuesIn(TrustCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
