#pragma once

#include <QString>
#include <QStringList>

// The server entries of one discovery attempt: "address=answer" texts in arrival order,
// no two equal when letter case is ignored. An entry's index is its position from 0.
class ServerEntryList {
public:
    void clear() { FEntries.clear(); }
    int count() const { return FEntries.size(); }
    bool isEmpty() const { return FEntries.isEmpty(); }
    const QString& at(int nIndex) const { return FEntries.at(nIndex); }

    // True when an equal entry (letter case ignored) is held.
    bool contains(const QString& sEntry) const {
        return FEntries.contains(sEntry, Qt::CaseInsensitive);
    }

    // Appends the entry unless an equal one (letter case ignored) is held; true when added.
    bool add(const QString& sEntry);

    // Reads entry nIndex. The address is cleared first; an index out of range leaves the
    // other outputs as they were. Name, ports and version are read only when the entry has
    // a colon, a grave accent and a tilde; a port that is not a decimal integer raises
    // EConvertError.
    void ParseServerEntry(int nIndex, QString& sName, QString& sVersion, int& nMainPort,
                          int& nAdminPort, QString& sAddress) const;

    // The same reading applied to an entry text.
    static void parseEntryText(const QString& sEntry, QString& sName, QString& sVersion,
                               int& nMainPort, int& nAdminPort, QString& sAddress);

    // "name  (address)" for entry nIndex.
    QString caption(int nIndex) const;

    // One list row per entry, in entry order, so that row i always names entry i. Entries
    // whose captions are equal (letter case ignored) get their ports and version appended.
    QStringList rowCaptions() const;

private:
    QStringList FEntries;
};

// The platform's text-to-integer conversion: an optional sign and decimal digits that fit
// 32 bits, else EConvertError "'text' is not a valid integer value".
int StrToInt(const QString& sText);
