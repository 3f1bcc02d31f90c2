#pragma once

#include <QList>
#include <QSslError>
#include <QString>
#include <memory>
#include <vector>

struct x509_st;
struct x509_store_st;

// The certificate authorities of a "CA File", trusted beside the system's.
//
// A TLS connection trusts the system's authorities itself (TlsSession), and OpenSSL looks
// each one up by hash only when a chain needs it; every connection shares that one context,
// whatever its CA file. A chain that no system authority vouches for makes the handshake
// report errors. When those errors say no more than that the chain's issuer is unknown, the
// chain is checked once more here, against the file's authorities and the system's, with
// every check of the handshake: validity dates, constraints, the server purpose, the security
// level and the host name.
class CAFileTrust {
public:
    ~CAFileTrust();
    CAFileTrust(const CAFileTrust&) = delete;
    CAFileTrust& operator=(const CAFileTrust&) = delete;

    // The authorities of the PEM file at `path` as it is now; nullptr when it holds no
    // readable certificate. The certificates of a file that holds what it held when it was
    // last loaded are not decoded again: its authorities are shared.
    static std::shared_ptr<const CAFileTrust> load(const QString& path);

    // Empty when these authorities vouch for `chain` (the server's certificate first, then
    // those sent with it) as a certificate of `host` despite the handshake's `errors`;
    // otherwise why they do not.
    QString refusal(const QList<QSslError>& errors, const std::vector<x509_st*>& chain,
                    const QString& host) const;

private:
    explicit CAFileTrust(x509_store_st* store);

    x509_store_st* FStore;
};
