#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

struct ssl_ctx_st;
struct x509_st;

// The certificate authorities a TLS connection to the dashboard service trusts beside those
// libcurl gives it (the hashed folder of the system's, SSL_CERT_DIR or OpenSSL's own): those
// of a "CA File", and those of the file SSL_CERT_FILE names. That file (as a rule the
// system's whole bundle, which the folder holds as well) is read only when a chain needs an
// authority the folder and the CA file do not have, once per process.
class TrustedAuthorities {
public:
    // The authorities of a CA file's text (`pem`, empty for none), with SSL_CERT_FILE as it is
    // set now. Decoding certificates takes OpenSSL some work, so the last text given is kept
    // decoded, for the clients that read the same file.
    static std::shared_ptr<const TrustedAuthorities> of(const QByteArray& pem);

    explicit TrustedAuthorities(const QByteArray& pem);
    ~TrustedAuthorities();
    TrustedAuthorities(const TrustedAuthorities&) = delete;
    TrustedAuthorities& operator=(const TrustedAuthorities&) = delete;

    // Whether the CA file's text held no certificate.
    bool empty() const { return FCertificates.empty(); }

    // What the trust was made from: the CA file's text and the file SSL_CERT_FILE names now.
    const QByteArray& pem() const { return FPem; }
    const QString& systemFile() const { return FSystemFile; }

    // Gives a new TLS context these authorities.
    void addTo(ssl_ctx_st* context) const;

private:
    QByteArray FPem;
    QString FSystemFile;
    std::vector<x509_st*> FCertificates;
};
