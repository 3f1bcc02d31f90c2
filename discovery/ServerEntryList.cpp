/*
 * Keeps the answers of a search as raw texts and takes them apart again each time a name, port or
 * address is asked for. add() refuses repeats but does not check the format, so a text with a bad
 * port makes ParseServerEntry, caption and rowCaptions raise EConvertError. ResponseCollector
 * therefore screens each entry with parseEntryText before adding it.
 */
#include "ServerEntryList.h"

#include "Exception.h"

#include <QCoreApplication>
#include <algorithm>
#include <functional>
#include <limits>

int StrToInt(const QString& sText) {
    bool ok = false;
    const qlonglong value = sText.toLongLong(&ok, 10);
    // toLongLong skips surrounding white space, which is refused here; the isEmpty test keeps
    // front() and back() off an empty text.
    const bool plainDigits =
        !sText.isEmpty() && !sText.front().isSpace() && !sText.back().isSpace();
    if (!ok || !plainDigits || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        throw EConvertError(
            QCoreApplication::translate("ServerEntryList", "'%1' is not a valid integer value")
                .arg(sText));
    return static_cast<int>(value);
}

bool ServerEntryList::add(const QString& sEntry) {
    if (contains(sEntry))
        return false;
    FEntries.append(sEntry);
    return true;
}

namespace {

// The text between two separator positions (0-based, -1 when absent); empty when the
// second stands before the first.
QString between(const QString& sText, qsizetype nFrom, qsizetype nTo) {
    const qsizetype length = nTo - nFrom - 1;
    return length > 0 ? sText.mid(nFrom + 1, length) : QString();
}

} // namespace

void ServerEntryList::parseEntryText(const QString& sEntry, QString& sName, QString& sVersion,
                                     int& nMainPort, int& nAdminPort, QString& sAddress) {
    sAddress.clear();
    const qsizetype equals = sEntry.indexOf(u'=');
    const qsizetype colon = sEntry.indexOf(u':');
    const qsizetype grave = sEntry.indexOf(u'`');
    const qsizetype tilde = sEntry.indexOf(u'~');
    const qsizetype hash = sEntry.indexOf(u'#');
    if (equals >= 0)
        sAddress = sEntry.left(equals);
    if (colon < 0 || grave < 0 || tilde < 0)
        return;
    sName = between(sEntry, colon, grave);
    nMainPort = StrToInt(between(sEntry, grave, tilde));
    // Without a hash the rest of the text is the port, and sVersion stays as the caller left it.
    if (hash < 0) {
        nAdminPort = StrToInt(sEntry.mid(tilde + 1));
    } else {
        nAdminPort = StrToInt(between(sEntry, tilde, hash));
        sVersion = sEntry.mid(hash + 1);
    }
}

void ServerEntryList::ParseServerEntry(int nIndex, QString& sName, QString& sVersion,
                                       int& nMainPort, int& nAdminPort, QString& sAddress) const {
    sAddress.clear();
    if (nIndex < 0 || nIndex >= FEntries.size())
        return;
    parseEntryText(FEntries.at(nIndex), sName, sVersion, nMainPort, nAdminPort, sAddress);
}

QString ServerEntryList::caption(int nIndex) const {
    QString name, version, address;
    int mainPort = 0;
    int adminPort = 0;
    ParseServerEntry(nIndex, name, version, mainPort, adminPort, address);
    return name + QStringLiteral("  (") + address + u')';
}

namespace {

// Makes every text of the list distinct (letter case ignored) by giving each member of a
// group of equal texts the detail that describe() returns, then its ordinal.
QStringList distinguish(const QStringList& texts, const std::function<QString(int)>& describe) {
    QStringList result = texts;
    for (int i = 0; i < texts.size(); ++i) {
        // Compares with the original texts, not with result, so each member of a group is changed,
        // its first one included.
        if (std::count_if(texts.cbegin(), texts.cend(), [&](const QString& other) {
                return other.compare(texts.at(i), Qt::CaseInsensitive) == 0;
            }) > 1)
            result[i] = describe(i);
    }
    return result;
}

} // namespace

QStringList ServerEntryList::rowCaptions() const {
    QStringList captions;
    for (int i = 0; i < FEntries.size(); ++i)
        captions.append(caption(i));
    const QStringList detailed = distinguish(captions, [&](int i) {
        QString name, version, address;
        int mainPort = 0;
        int adminPort = 0;
        ParseServerEntry(i, name, version, mainPort, adminPort, address);
        return QCoreApplication::translate("ServerEntryList", "%1  port %2/%3 %4")
            .arg(captions.at(i))
            .arg(mainPort)
            .arg(adminPort)
            .arg(version)
            .trimmed();
    });
    return distinguish(
        detailed, [&](int i) { return QStringLiteral("%1  [%2]").arg(detailed.at(i)).arg(i + 1); });
}
