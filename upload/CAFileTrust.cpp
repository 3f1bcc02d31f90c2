/*
 * Decides whether a certificate chain that raised handshake errors is acceptable thanks to the
 * authorities in a PEM file. load builds an OpenSSL store from the file's certificates and the
 * system's authority directory, and keeps the latest result in statics behind a mutex, so that a
 * repeated load of the same path and content shares it. refusal then verifies the chain a second
 * time against that store, but only when the errors name nothing beyond an unknown issuer; its
 * empty result means acceptance.
 */
#include "CAFileTrust.h"

#include <QDateTime>
#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslSocket>
#include <QUrl>
#include <algorithm>
#include <mutex>
#include <new>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

namespace {

struct X509Free {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;

// Freeing the stack also drops one reference on each certificate in it, so whoever pushes a
// certificate must give the stack a reference of its own.
struct X509StackFree {
    void operator()(STACK_OF(X509) * stack) const { sk_X509_pop_free(stack, X509_free); }
};

struct X509StoreContextFree {
    void operator()(X509_STORE_CTX* context) const { X509_STORE_CTX_free(context); }
};

// OpenSSL's own certificate of Qt's, without decoding it again where Qt runs on OpenSSL.
X509Ptr toX509(const QSslCertificate& certificate) {
    static const bool qtUsesOpenSsl = QSslSocket::activeBackend() == QLatin1String("openssl");
    if (qtUsesOpenSsl && certificate.handle()) {
        // The handle still belongs to the Qt certificate. The extra reference is what X509Ptr
        // gives back later; without it the certificate would be freed twice.
        auto* own = static_cast<X509*>(certificate.handle());
        X509_up_ref(own);
        return X509Ptr(own);
    }
    const QByteArray der = certificate.toDer();
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
    // d2i_X509 moves the pointer it is given, hence the separate variable. Bytes it cannot decode
    // give a null result, which load skips.
    return X509Ptr(d2i_X509(nullptr, &bytes, der.size()));
}

// Errors that say only that no trusted authority was found for the chain. Any other error
// (dates, host name, constraints, a blacklisted certificate) stands whatever the file holds.
bool onlyTheIssuerIsUnknown(const QList<QSslError>& errors) {
    // An empty list also yields true, so when this returns false there is at least one error and
    // refusal can call errors.first().
    return std::all_of(errors.begin(), errors.end(), [](const QSslError& error) {
        switch (error.error()) {
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::SelfSignedCertificate:
        case QSslError::SelfSignedCertificateInChain:
            return true;
        default:
            return false;
        }
    });
}

// The security level of the system's TLS settings, which the handshake applied to the
// keys and signatures of the chain.
int systemSecurityLevel() {
    // A fresh context picks up the configured level. It is read once per process, and level 1
    // stands in if no context can be created.
    static const int level = [] {
        SSL_CTX* context = SSL_CTX_new(TLS_client_method());
        const int configured = context ? SSL_CTX_get_security_level(context) : 1;
        SSL_CTX_free(context);
        return configured;
    }();
    return level;
}

} // namespace

CAFileTrust::CAFileTrust(x509_store_st* store) : FStore(store) {}

CAFileTrust::~CAFileTrust() {
    X509_STORE_free(FStore);
}

std::shared_ptr<const CAFileTrust> CAFileTrust::load(const QString& path) {
    static std::mutex guard;
    static QString lastPath;
    static QByteArray lastContent;
    static std::shared_ptr<const CAFileTrust> lastTrust;

    QFile file(path);
    // A file that cannot be opened counts as empty, so it ends as nullptr below. The statics are
    // then left alone, and the trust loaded before stays shared.
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const std::lock_guard lock(guard);
    if (lastTrust && path == lastPath && content == lastContent)
        return lastTrust;

    const QList<QSslCertificate> certificates = QSslCertificate::fromData(content, QSsl::Pem);
    if (certificates.isEmpty())
        return nullptr;
    X509_STORE* store = X509_STORE_new();
    if (!store)
        throw std::bad_alloc();
    // From here the object owns the store and its destructor frees it, whichever way the function
    // is left.
    auto trust = std::shared_ptr<const CAFileTrust>(new CAFileTrust(store));
    // The system's authorities, looked up by hash when a chain needs one.
    X509_LOOKUP* systemDirectory = X509_STORE_add_lookup(store, X509_LOOKUP_hash_dir());
    // A null directory with the default file type selects OpenSSL's default certificate directory.
    if (systemDirectory)
        X509_LOOKUP_add_dir(systemDirectory, nullptr, X509_FILETYPE_DEFAULT);
    // As in Qt's own configuration, an authority that has expired is left out.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QSslCertificate& certificate : certificates) {
        if (certificate.expiryDate() < now)
            continue;
        // The store takes its own reference, so own may let go of the certificate at the end of
        // each round.
        if (const X509Ptr own = toX509(certificate))
            X509_STORE_add_cert(store, own.get());
    }
    lastPath = path;
    lastContent = content;
    lastTrust = trust;
    return trust;
}

QString CAFileTrust::refusal(const QList<QSslError>& errors, const std::vector<X509*>& chain,
                             const QString& host) const {
    if (!onlyTheIssuerIsUnknown(errors))
        return errors.first().errorString();
    if (chain.empty())
        return QStringLiteral("the server sent no certificate");
    // Declared before the context, which only borrows the stack, so the stack is destroyed after
    // it.
    const std::unique_ptr<STACK_OF(X509), X509StackFree> sentWith(sk_X509_new_null());
    const std::unique_ptr<X509_STORE_CTX, X509StoreContextFree> context(X509_STORE_CTX_new());
    if (!sentWith || !context)
        return QStringLiteral("the certificate cannot be read");
    // Starts at 1 because the server's own certificate, chain.front(), is passed to the init call
    // separately. The reference is added only after a successful push, to match what the stack
    // frees.
    for (std::size_t i = 1; i < chain.size(); ++i) {
        if (sk_X509_push(sentWith.get(), chain[i]))
            X509_up_ref(chain[i]);
    }
    if (X509_STORE_CTX_init(context.get(), FStore, chain.front(), sentWith.get()) != 1)
        return QStringLiteral("the certificate cannot be checked");
    // The checks of a TLS client's handshake, and the host name.
    X509_STORE_CTX_set_default(context.get(), "ssl_server");
    X509_VERIFY_PARAM* parameters = X509_STORE_CTX_get0_param(context.get());
    X509_VERIFY_PARAM_set_auth_level(parameters, systemSecurityLevel());
    const bool hostSet =
        QHostAddress(host).isNull()
            ? X509_VERIFY_PARAM_set1_host(parameters, QUrl::toAce(host).constData(), 0) == 1 &&
                  !QUrl::toAce(host).isEmpty()
            : X509_VERIFY_PARAM_set1_ip_asc(parameters, host.toLatin1().constData()) == 1;
    if (!hostSet)
        return QStringLiteral("the host name cannot be checked");
    // A wildcard must fill its whole label: *.example.com can match, w*.example.com cannot.
    X509_VERIFY_PARAM_set_hostflags(parameters, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (X509_verify_cert(context.get()) == 1)
        return {};
    return QString::fromUtf8(
        X509_verify_cert_error_string(X509_STORE_CTX_get_error(context.get())));
}
