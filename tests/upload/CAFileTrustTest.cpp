/*
 * Writes small CA files, loads them through CAFileTrust and asks whether a presented chain should
 * be refused. Every row of the case table fills two lists, the presented chain and the contents of
 * the CA file; the parameterized test then saves the file, loads it and compares the refusal text
 * with the expected verdict, an empty text meaning that the chain is vouched for. Two further
 * tests cover the loading itself: files that give no trust, and when a loaded file is shared.
 */
#include "CAFileTrust.h"

#include "TestCertificates.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// The second look at a chain that the system's authorities did not vouch for. Through a real
// handshake (CertificateTrustTest) a bad chain is refused by the handshake's own errors
// already; here each chain comes with nothing but "unknown issuer" errors, as a chain of the
// CA file's authorities would, so that the checks of this second look are seen on their own.

namespace {

using namespace TestCertificates;
using Chain = std::vector<Identity>;

struct SecondLookCase {
    const char* name;
    QString host;
    QList<QSslError::SslError> errors;
    bool vouchedFor;
    std::function<void(Chain& chain, Chain& caFile)> make;
};

const QList<QSslError::SslError> UnknownIssuer = {QSslError::UnableToGetLocalIssuerCertificate,
                                                  QSslError::UnableToVerifyFirstCertificate};

// The authority has to be in the list before the server certificate is issued, because the issuer
// is passed as a pointer into caFile. Growing caFile afterwards could move that element, so the
// pointer is used at once.
void ofTheCAFile(Chain& chain, Chain& caFile) {
    caFile.push_back(authority("Test CA"));
    chain.push_back(issue(loopbackServer(), &caFile[0]));
}

const SecondLookCase SecondLookCases[] = {
    {"AddressOfTheCertificate", "127.0.0.1", UnknownIssuer, true, ofTheCAFile},
    {"NameOfTheCertificate", "localhost", UnknownIssuer, true, ofTheCAFile},
    {"OtherAddress", "127.0.0.2", UnknownIssuer, false, ofTheCAFile},
    {"OtherName", "other.example", UnknownIssuer, false, ofTheCAFile},
    {"AnotherErrorOfTheHandshake",
     "127.0.0.1",
     {QSslError::UnableToGetLocalIssuerCertificate, QSslError::CertificateBlacklisted},
     false,
     ofTheCAFile},
    {"Expired", "127.0.0.1", UnknownIssuer, false,
     [](Chain& chain, Chain& caFile) {
         caFile.push_back(authority("Test CA"));
         Options expired = loopbackServer();
         // Valid from 60 days ago until yesterday: the issuer and the host are good, so the dates
         // alone must cause the refusal.
         expired.notBeforeDays = -60;
         expired.notAfterDays = -1;
         chain.push_back(issue(expired, &caFile[0]));
     }},
    {"ForClientsOnly", "127.0.0.1", UnknownIssuer, false,
     [](Chain& chain, Chain& caFile) {
         caFile.push_back(authority("Test CA"));
         Options clientOnly = loopbackServer();
         clientOnly.extendedKeyUsage = "clientAuth";
         chain.push_back(issue(clientOnly, &caFile[0]));
     }},
    {"IssuedByACertificateThatIsNoAuthority", "127.0.0.1", UnknownIssuer, false,
     [](Chain& chain, Chain& caFile) {
         // A server's certificate without authority rights stands in the CA file and signs another
         // one. Being listed in the file must not be enough to act as an issuer.
         Options notAnAuthority = loopbackServer();
         notAnAuthority.commonName = "Not a CA";
         caFile.push_back(issue(notAnAuthority));
         chain.push_back(issue(loopbackServer(), &caFile[0]));
     }},
    {"OfAnUnknownAuthority", "127.0.0.1", UnknownIssuer, false,
     [](Chain& chain, Chain& caFile) {
         caFile.push_back(authority("Test CA"));
         // This issuer is left out of caFile, which holds a different authority, so no path leads
         // from the chain to the file.
         const Identity unknown = authority("Unknown CA");
         chain.push_back(issue(loopbackServer(), &unknown));
     }},
};

void PrintTo(const SecondLookCase& c, std::ostream* out) {
    *out << c.name;
}

class SecondLook : public ::testing::TestWithParam<SecondLookCase> {};

TEST_P(SecondLook, VouchesOnlyForAGoodChainOfTheHost) {
    const SecondLookCase& c = GetParam();
    Chain chain, caFile;
    c.make(chain, caFile);
    QTemporaryDir dir;
    const QString caFilePath = dir.filePath("ca.pem");
    ASSERT_TRUE(writeCaFile(caFilePath, caFile));
    const auto trust = CAFileTrust::load(caFilePath);
    ASSERT_TRUE(trust);

    // Plain pointers into the identities of chain, which therefore has to outlive the call to
    // refusal.
    std::vector<X509*> presented;
    for (const Identity& certificate : chain)
        presented.push_back(certificate.certificate());
    QList<QSslError> errors;
    for (QSslError::SslError error : c.errors)
        errors.append(QSslError(error));
    const QString refusal = trust->refusal(errors, presented, c.host);
    // The refusal is streamed so that a failure shows which reason was given for a chain that
    // should have passed.
    EXPECT_EQ(refusal.isEmpty(), c.vouchedFor) << refusal.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Chains, SecondLook, ::testing::ValuesIn(SecondLookCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CAFileTrust, AFileWithoutCertificatesIsNoTrust) {
    QTemporaryDir dir;
    QFile file(dir.filePath("ca.pem"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no certificate here\n");
    file.close();
    EXPECT_FALSE(CAFileTrust::load(file.fileName()));
    // A missing file ends like one without certificates: a false result and no exception.
    EXPECT_FALSE(CAFileTrust::load(dir.filePath("missing.pem")));
}

// The authorities of an unchanged file are shared; a changed file is read anew.
TEST(CAFileTrust, AnUnchangedFileIsShared) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ca.pem");
    // The local QFile is closed when the lambda returns, so the content is on disk before the next
    // load.
    const auto write = [&](const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    };
    write(authority("First CA").certificatePem());
    const auto first = CAFileTrust::load(path);
    EXPECT_EQ(CAFileTrust::load(path), first);
    // Two certificates replace one, so the file's size changes as well, even if both writes fall
    // into the same tick of the file system's clock.
    write(authority("Second CA").certificatePem() + authority("Third CA").certificatePem());
    const auto second = CAFileTrust::load(path);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
}

} // namespace

int main(int argc, char** argv) {
    // Created before the tests run, since Qt expects an application object to exist for much of
    // its work.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
