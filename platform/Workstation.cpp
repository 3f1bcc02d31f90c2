/*
 * Builds the workstation name from the host name and, in a remote session, the client's name.
 */
#include "Workstation.h"

#include "Exception.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>

bool isRemoteSession() {
    return qEnvironmentVariableIsSet("SSH_CONNECTION") || qEnvironmentVariableIsSet("XRDP_SESSION");
}

QString GetWorkstationName() {
    char buffer[HOST_NAME_MAX + 1] = {};
    // The last byte is withheld and already zero, so the name is terminated even when it fills the
    // rest.
    if (gethostname(buffer, sizeof buffer - 1) != 0) {
        // Saved first, because the calls that build the message may change errno.
        const int code = errno;
        throw EOSError(QStringLiteral("Win32 error %1: %2")
                           .arg(code)
                           .arg(QString::fromLocal8Bit(std::strerror(code))));
    }
    QString name = QString::fromLocal8Bit(buffer);
    if (isRemoteSession())
        name += qEnvironmentVariable("CLIENTNAME");
    return name;
}
