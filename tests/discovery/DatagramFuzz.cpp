// libFuzzer harness: one input is a run of datagrams, each read, judged, listed and shown
// as the discovery dialog does.

#include "Exception.h"
#include "ResponseCollector.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    // First byte: mode and default server; the rest: datagrams split at 0x1e, each at most
    // the 8192 bytes a read takes.
    ResponseCollector collector;
    collector.setSetupMode(input.at(0) & 1);
    collector.setDefaultServer((input.at(0) & 2) ? QStringLiteral("SHOP1") : QString());
    collector.startAttempt();
    const QList<QByteArray> datagrams = input.mid(1).split('\x1e');
    for (qsizetype i = 0; i < datagrams.size(); ++i) {
        const QString source = QStringLiteral("10.213.0.%1").arg(i % 256);
        collector.handleDatagram(datagrams.at(i).left(8192), source);
    }
    const ServerEntryList& entries = collector.entries();
    for (int i = 0; i < entries.count(); ++i) {
        QString name, version, address;
        int mainPort = 0;
        int adminPort = 0;
        // Listed entries always read; an exception here is a finding.
        entries.ParseServerEntry(i, name, version, mainPort, adminPort, address);
    }
    entries.rowCaptions();
    const int index = collector.serverIndex();
    if (index < -2 || index >= entries.count())
        __builtin_trap();
    // The raw text as an entry: any input either reads or raises the conversion error.
    try {
        QString name, version, address;
        int mainPort = 0;
        int adminPort = 0;
        ServerEntryList::parseEntryText(QString::fromLatin1(input), name, version, mainPort,
                                        adminPort, address);
    } catch (const EConvertError&) {
    }
    return 0;
}
