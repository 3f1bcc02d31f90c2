/*
 * Runs a REST client against a scripted TLS server on the loopback address and checks which
 * certificate chains get an answer and what the refusal says about the others. Every row of the
 * table builds the server's chain and the trusted authorities; the one test body places those
 * authorities in a CA file or in the system's store, which it redirects through environment
 * variables, then sends a request. The identities, the folders and the variables are locals of
 * that body, so they stay in place until the request is over.
 */
#include "RestClient.h"
#include "ScriptedTlsServer.h"
#include "TestCertificates.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using namespace TestCertificates;

// Both limits are days counted from now, negative ones in the past: -60 and -1 give a certificate
// that ran out yesterday, 2 and 30 one that starts the day after tomorrow. The options come in by
// value, so the caller's stay unchanged.
Options withValidity(Options options, long notBeforeDays, long notAfterDays) {
    options.notBeforeDays = notBeforeDays;
    options.notAfterDays = notAfterDays;
    return options;
}

// Where the authorities that vouch for a chain are trusted: in the file "CA File" names, in
// the file SSL_CERT_FILE names or in the hashed folder SSL_CERT_DIR names (this computer's).
enum class Store { CAFile, SystemFile, SystemDir };

// Each case: the chain the server presents, the authorities trusted, and the reason the
// refusal's cause gives (empty: the request is answered).
struct TrustCase {
    const char* name;
    Store store;
    // Searched for inside the cause, not compared with the whole of it, so a row may give just the
    // beginning of a reason, as the path length case does by leaving its bracket open.
    QString reason;
    // Fills the chain (the server's certificate first, then what the server sends with it)
    // and the trusted authorities.
    std::function<void(std::vector<Identity>& chain, std::vector<Identity>& trusted)> make;
};

using Chain = std::vector<Identity>;

const QString Untrusted = QStringLiteral("its certificate comes from an authority this computer "
                                         "does not trust");

const TrustCase TrustCases[] = {
    {"ServerOfTheCAFileAuthority",
     Store::CAFile,
     {},
     [](Chain& chain, Chain& trusted) {
         trusted.push_back(authority("Test CA"));
         chain.push_back(issue(loopbackServer(), &trusted[0]));
     }},
    {"IntermediateSentByTheServer",
     Store::CAFile,
     {},
     [](Chain& chain, Chain& trusted) {
         trusted.push_back(authority("Test Root"));
         // The intermediate is signed by the trusted root but is not itself put among the trusted.
         // The client can reach the root just because the server sends the intermediate along.
         const Identity intermediate = authority("Test Intermediate", &trusted[0]);
         chain.push_back(issue(loopbackServer(), &intermediate));
         // Goes in after the server's certificate, since the first element is taken as the
         // server's own identity and the rest as what it sends with it.
         chain.push_back(intermediate);
     }},
    {"SelfSignedServerInTheCAFile",
     Store::CAFile,
     {},
     [](Chain& chain, Chain& trusted) {
         chain.push_back(issue(loopbackServer()));
         // The self-signed certificate is its own issuer, so the very certificate that the server
         // presents is what the CA file must hold.
         trusted.push_back(chain[0]);
     }},
    {"Expired", Store::CAFile, "its certificate has expired.",
     [](Chain& chain, Chain& trusted) {
         trusted.push_back(authority("Test CA"));
         chain.push_back(issue(withValidity(loopbackServer(), -60, -1), &trusted[0]));
     }},
    {"NotYetValid", Store::CAFile, "its certificate is not valid yet",
     [](Chain& chain, Chain& trusted) {
         trusted.push_back(authority("Test CA"));
         chain.push_back(issue(withValidity(loopbackServer(), 2, 30), &trusted[0]));
     }},
    {"ForAnotherHost", Store::CAFile,
     "its certificate is made out for another name than 127.0.0.1.",
     [](Chain& chain, Chain& trusted) {
         trusted.push_back(authority("Test CA"));
         Options other = loopbackServer("DNS:other.example, IP:127.0.0.2");
         other.commonName = "other.example";
         chain.push_back(issue(other, &trusted[0]));
     }},
    {"NamedOnlyByItsCommonName", Store::CAFile,
     "its certificate was not accepted (it names no host among its subject alternative names).",
     [](Chain& chain, Chain& trusted) {
         trusted.push_back(authority("Test CA"));
         chain.push_back(issue(loopbackServer(""), &trusted[0]));
     }},
    {"SelfSignedNotInTheCAFile", Store::CAFile, Untrusted,
     [](Chain& chain, Chain& trusted) {
         // This authority has signed nothing in the chain; it gives the CA file a certificate, so
         // the refusal is about the chain and not about an unusable file.
         trusted.push_back(authority("Test CA"));
         chain.push_back(issue(loopbackServer()));
     }},
    {"OfAnUnknownAuthority", Store::CAFile, Untrusted,
     [](Chain& chain, Chain& trusted) {
         trusted.push_back(authority("Test CA"));
         // Signs the server's certificate but is not added to trusted, so the client meets an
         // issuer that it cannot find.
         const Identity unknown = authority("Unknown CA");
         chain.push_back(issue(loopbackServer(), &unknown));
     }},
    {"IssuedByACertificateThatIsNoAuthority", Store::CAFile,
     "its certificate was not accepted (invalid CA certificate: the certificate of \"Not a "
     "CA\" in its chain).",
     [](Chain& chain, Chain& trusted) {
         Options notAnAuthority = loopbackServer();
         notAnAuthority.commonName = "Not a CA";
         // Trusted and yet no authority: the issuer is found in the CA file, and the refusal has
         // to come from its missing right to sign. The reason names "Not a CA", the common name
         // set above.
         trusted.push_back(issue(notAnAuthority));
         chain.push_back(issue(loopbackServer(), &trusted[0]));
     }},
    {"ForClientsOnly", Store::CAFile,
     "its certificate was not accepted (unsuitable certificate purpose).",
     [](Chain& chain, Chain& trusted) {
         trusted.push_back(authority("Test CA"));
         Options clientOnly = loopbackServer();
         // A purpose limited to client authentication rules out use by a server, though the
         // issuer, dates and names are all good.
         clientOnly.extendedKeyUsage = "clientAuth";
         chain.push_back(issue(clientOnly, &trusted[0]));
     }},
    {"OfAnExpiredAuthority", Store::CAFile,
     "its certificate was not accepted (certificate has expired: the certificate of \"Old "
     "CA\" in its chain).",
     [](Chain& chain, Chain& trusted) {
         // Signed by itself (no issuer) and valid from 90 days ago until yesterday. The server's
         // certificate keeps its own dates, so the message must name the authority as the expired
         // one, unlike the plain "has expired" for the server's certificate.
         trusted.push_back(authority("Old CA", nullptr, -90, -1));
         chain.push_back(issue(loopbackServer(), &trusted[0]));
     }},
    {"OfAnExpiredIntermediate", Store::CAFile,
     "its certificate was not accepted (certificate has expired: the certificate of \"Old "
     "Intermediate\" in its chain).",
     [](Chain& chain, Chain& trusted) {
         trusted.push_back(authority("Test Root"));
         // Here the root is still valid and the expired link is in the middle, so the message must
         // name the intermediate.
         const Identity intermediate = authority("Old Intermediate", &trusted[0], -90, -1);
         chain.push_back(issue(loopbackServer(), &intermediate));
         chain.push_back(intermediate);
     }},
    {"BeyondThePathLength", Store::CAFile,
     "its certificate was not accepted (path length constraint exceeded",
     [](Chain& chain, Chain& trusted) {
         Options root = authorityOptions("Short Root");
         // A path length of 0 lets the root sign end certificates but no further authority with
         // others below it. The chain of server, intermediate and root has one intermediate, which
         // is one too many.
         root.pathLength = ",pathlen:0";
         trusted.push_back(issue(root));
         const Identity intermediate = authority("Test Intermediate", &trusted[0]);
         chain.push_back(issue(loopbackServer(), &intermediate));
         chain.push_back(intermediate);
     }},
    {"OutsideTheNameConstraints", Store::CAFile,
     "its certificate was not accepted (permitted subtree violation).",
     [](Chain& chain, Chain& trusted) {
         Options root = authorityOptions("Constrained Root");
         root.nameConstraints =
             "critical,permitted;DNS:example.com,permitted;IP:10.0.0.0/255.0.0.0";
         trusted.push_back(issue(root));
         chain.push_back(issue(loopbackServer(), &trusted[0]));
     }},
    {"SignedWithSha1", Store::CAFile,
     "its certificate was not accepted (CA signature digest algorithm too weak).",
     [](Chain& chain, Chain& trusted) {
         trusted.push_back(authority("Test CA"));
         Options weak = loopbackServer();
         // The weak digest is in the signature on the server's certificate; the trusted authority
         // is made with the default options.
         weak.digest = "SHA1";
         chain.push_back(issue(weak, &trusted[0]));
     }},
    {"UnderAnAuthorityWithA1024BitKey", Store::CAFile,
     "its certificate was not accepted (CA certificate key too weak",
     [](Chain& chain, Chain& trusted) {
         Options small = authorityOptions("Small CA");
         // The small key belongs to the issuer, not to the server, so this checks that key
         // strength is judged along the whole chain.
         small.rsaBits = 1024;
         trusted.push_back(issue(small));
         chain.push_back(issue(loopbackServer(), &trusted[0]));
     }},
    {"OfTheSystemsAuthorityByFile",
     Store::SystemFile,
     {},
     [](Chain& chain, Chain& trusted) {
         trusted.push_back(authority("System CA"));
         chain.push_back(issue(loopbackServer(), &trusted[0]));
     }},
    {"OfTheSystemsAuthorityByFolder",
     Store::SystemDir,
     {},
     [](Chain& chain, Chain& trusted) {
         trusted.push_back(authority("System CA"));
         chain.push_back(issue(loopbackServer(), &trusted[0]));
     }},
    {"ExpiredOfTheSystemsAuthority", Store::SystemDir, "its certificate has expired.",
     [](Chain& chain, Chain& trusted) {
         trusted.push_back(authority("System CA"));
         // Expects the same words as the expired case of the CA file: the origin of the trust must
         // not change the reason.
         chain.push_back(issue(withValidity(loopbackServer(), -60, -1), &trusted[0]));
     }},
    {"ForAnotherNameOfTheSystemsAuthority", Store::SystemFile,
     "its certificate is made out for another name than 127.0.0.1.",
     [](Chain& chain, Chain& trusted) {
         trusted.push_back(authority("System CA"));
         chain.push_back(issue(loopbackServer("DNS:other.example"), &trusted[0]));
     }},
    {"ForClientsOnlyOfTheSystemsAuthority", Store::SystemDir,
     "its certificate was not accepted (unsuitable certificate purpose).",
     [](Chain& chain, Chain& trusted) {
         trusted.push_back(authority("System CA"));
         Options clientOnly = loopbackServer();
         clientOnly.extendedKeyUsage = "clientAuth";
         chain.push_back(issue(clientOnly, &trusted[0]));
     }},
    {"SelfSignedNotInTheSystemsStore", Store::SystemFile, Untrusted,
     [](Chain& chain, Chain& trusted) {
         trusted.push_back(authority("System CA"));
         chain.push_back(issue(loopbackServer()));
     }},
};

void PrintTo(const TrustCase& c, std::ostream* out) {
    *out << c.name;
}

// An environment variable while it lives.
class Variable {
public:
    // The name is kept as a pointer, so it must outlive the object; the string literals passed
    // here do.
    Variable(const char* name, const QString& value) : FName(name) {
        qputenv(name, QFile::encodeName(value));
    }
    ~Variable() { qunsetenv(FName); }
    // A copy would remove the variable from the environment when it went away, while the first
    // object still counted on it.
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    const char* FName;
};

class CertificateTrust : public ::testing::TestWithParam<TrustCase> {};

// Only a chain the trusted authorities vouch for, for this host, is answered; a refusal's
// cause names the reason OpenSSL's checks found, for the CA file and the system's store alike.
TEST_P(CertificateTrust, OnlyAChainTheTrustedAuthoritiesVouchForIsAnswered) {
    const TrustCase& c = GetParam();
    std::vector<Identity> chain;
    std::vector<Identity> trusted;
    c.make(chain, trusted);
    // The script points into chain instead of holding certificates, so chain must neither grow nor
    // go away while the server runs.
    ScriptedTlsServer::Script script{&chain[0],
                                     {},
                                     nullptr,
                                     "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
                                     ScriptedTlsServer::End::TlsClose};
    // Starts at 1 because element 0 is already the server's own identity.
    for (std::size_t at = 1; at < chain.size(); ++at)
        script.chain.push_back(&chain[at]);
    const ScriptedTlsServer peer(script);

    QTemporaryDir dir;
    const QString trustedFile = dir.filePath("trusted.pem");
    ASSERT_TRUE(writeCaFile(trustedFile, trusted));
    // The system's authorities of this test: none but those of the case.
    QTemporaryDir systemDir;
    // Optional, so that SSL_CERT_FILE is set for one kind of store and yet lasts beyond the if
    // block until the request is done.
    std::optional<Variable> systemFile;
    if (c.store == Store::SystemFile)
        systemFile.emplace("SSL_CERT_FILE", trustedFile);
    if (c.store == Store::SystemDir) {
        // OpenSSL looks for an authority in such a folder by the hash of its subject name, as
        // eight hex digits with leading zeros and a running number: a hash of 0x1a2b becomes
        // "00001a2b.0". Under another name the certificate would not be found. The hash is that of
        // the first trusted certificate, so a case for this store must put its authority first.
        const QString hashedName = QStringLiteral("%1.0").arg(
            X509_subject_name_hash(trusted[0].certificate()), 8, 16, QLatin1Char('0'));
        ASSERT_TRUE(writeCaFile(systemDir.filePath(hashedName), trusted));
    }
    // Set for all stores: in the other cases the folder is empty, which keeps the authorities
    // installed on this computer from deciding the result.
    const Variable systemFolder("SSL_CERT_DIR", systemDir.path());

    // Trusting the system's authorities, the client has a CA file too, of another authority.
    const QString otherFile = dir.filePath("other.pem");
    ASSERT_TRUE(writeCaFile(otherFile, std::vector<Identity>{authority("Other CA")}));

    // Made after the variables are set, so the client finds the redirected store whenever it reads
    // it.
    RestClient client;
    client.setBaseUrl(peer.url());
    client.setCAFile(c.store == Store::CAFile ? trustedFile : otherFile);
    client.setTimeoutMs(10000);
    RestRequest request;
    request.setResource(QStringLiteral("test/echo"));
    // Keeps a copy of the error past the catch block, where the checks below need it; it stays
    // empty when the request is answered.
    std::optional<ERestTransportError> refusal;
    try {
        EXPECT_EQ(client.execute(request).content, "ok");
    } catch (const ERestTransportError& error) {
        refusal = error;
    }
    if (c.reason.isEmpty()) {
        // The streamed cause is evaluated just when the check fails, which is when refusal holds
        // an error.
        EXPECT_FALSE(refusal) << refusal->cause().toStdString();
        return;
    }
    // Must end the test on failure, because the lines below read the error.
    ASSERT_TRUE(refusal) << "answered";
    EXPECT_TRUE(refusal->message().contains("secure connection")) << refusal->what();
    const QString cause = refusal->cause();
    // The port differs from run to run, so it is taken from the server's address.
    EXPECT_TRUE(cause.startsWith(QStringLiteral("No secure connection to the dashboard service "
                                                "at 127.0.0.1:%1 could be made: ")
                                     .arg(QUrl(peer.url()).port())))
        << cause.toStdString();
    EXPECT_TRUE(cause.contains(c.reason)) << cause.toStdString();
    // Guards against a reason that was passed on without being translated into words.
    EXPECT_FALSE(cause.contains("Unknown error")) << cause.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Chains, CertificateTrust, ::testing::ValuesIn(TrustCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
