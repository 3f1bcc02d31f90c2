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
    if (gethostname(buffer, sizeof buffer) != 0) {
        const int code = errno;
        throw Exception(QString::asprintf("Win32 error %d: %s", code, std::strerror(code)));
    }
    buffer[HOST_NAME_MAX] = '\0';
    QString name = QString::fromLocal8Bit(buffer);
    if (isRemoteSession())
        name += qEnvironmentVariable("CLIENTNAME");
    return name;
}
