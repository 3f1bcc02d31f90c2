#include "TrustedAuthorities.h"

#include <QFile>
#include <QHash>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

namespace {

std::vector<X509*> certificatesIn(const QByteArray& pem) {
    // The end of the text leaves an error behind, which must not be taken for the reason of a
    // handshake's failure.
    ERR_set_mark();
    std::vector<X509*> certificates;
    BIO* input = BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size()));
    while (input) {
        X509* certificate = PEM_read_bio_X509(input, nullptr, nullptr, nullptr);
        if (!certificate)
            break;
        certificates.push_back(certificate);
    }
    BIO_free(input);
    ERR_pop_to_mark();
    return certificates;
}

// The authorities of the file SSL_CERT_FILE names, read at the first need and kept for the
// process.
const std::vector<X509*>& systemFileAuthorities(const QString& path) {
    static QHash<QString, std::vector<X509*>> read;
    auto known = read.find(path);
    if (known == read.end()) {
        QFile file(path);
        known = read.insert(path, file.open(QIODevice::ReadOnly) ? certificatesIn(file.readAll())
                                                                 : std::vector<X509*>());
    }
    return *known;
}

// A lookup of the store: the authority of this name from the file SSL_CERT_FILE names.
int bySubjectFromSystemFile(X509_LOOKUP* lookup, X509_LOOKUP_TYPE type, const X509_NAME* name,
                            X509_OBJECT* found) {
    const auto* path = static_cast<const QString*>(X509_LOOKUP_get_method_data(lookup));
    if (type != X509_LU_X509 || !path)
        return 0;
    bool any = false;
    for (X509* certificate : systemFileAuthorities(*path)) {
        if (X509_NAME_cmp(X509_get_subject_name(certificate), name) != 0)
            continue;
        // Kept in the store, the next chain finds it there.
        X509_STORE_add_cert(X509_LOOKUP_get_store(lookup), certificate);
        if (!any)
            X509_OBJECT_set1_X509(found, certificate);
        any = true;
    }
    return any ? 1 : 0;
}

X509_LOOKUP_METHOD* systemFileLookup() {
    static X509_LOOKUP_METHOD* const method = [] {
        X509_LOOKUP_METHOD* made = X509_LOOKUP_meth_new("SSL_CERT_FILE, read at the first need");
        X509_LOOKUP_meth_set_get_by_subject(made, &bySubjectFromSystemFile);
        return made;
    }();
    return method;
}

} // namespace

TrustedAuthorities::TrustedAuthorities(const QByteArray& pem)
    : FPem(pem), FSystemFile(qEnvironmentVariable(X509_get_default_cert_file_env())),
      FCertificates(certificatesIn(pem)) {}

TrustedAuthorities::~TrustedAuthorities() {
    for (X509* certificate : FCertificates)
        X509_free(certificate);
}

std::shared_ptr<const TrustedAuthorities> TrustedAuthorities::of(const QByteArray& pem) {
    static std::shared_ptr<const TrustedAuthorities> last;
    if (!last || last->pem() != pem ||
        last->systemFile() != qEnvironmentVariable(X509_get_default_cert_file_env()))
        last = std::make_shared<const TrustedAuthorities>(pem);
    return last;
}

void TrustedAuthorities::addTo(SSL_CTX* context) const {
    X509_STORE* store = SSL_CTX_get_cert_store(context);
    for (X509* certificate : FCertificates)
        X509_STORE_add_cert(store, certificate);
    if (!FSystemFile.isEmpty()) {
        X509_LOOKUP* lookup = X509_STORE_add_lookup(store, systemFileLookup());
        // The path lives as long as this object, which outlives the transport's connections.
        X509_LOOKUP_set_method_data(lookup, const_cast<QString*>(&FSystemFile));
    }
}
