#pragma once

// What the benchmarks that run upload cycles share: their command line and the data
// service pointed at the stand-ins (bench/run-backfill starts them on loopback).
//   --pg-port N --url URL --ca FILE --company C --store S --password P [--start-hour H]
// The point-of-sale password comes from HVN_POS_PASSWORD. Run with private HOME and XDG
// folders: the settings file is written there.

#include "DataServiceMain.h"
#include "RestClient.h"

#include <QDate>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <unistd.h>

namespace Bench {

using Options = std::map<QString, QString>;

// The options as "--name value" pairs over the defaults; empty when one of `required` is
// missing (after saying so).
inline Options parseOptions(const QStringList& arguments, const char* program, Options defaults,
                            std::initializer_list<const char*> required) {
    Options options = std::move(defaults);
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2)
        options[arguments[i]] = arguments[i + 1];
    for (const char* name : required) {
        if (!options.count(name)) {
            std::fprintf(stderr, "%s: missing %s\n", program, name);
            return {};
        }
    }
    return options;
}

inline const std::initializer_list<const char*> ServiceOptions = {"--pg-port", "--url", "--ca",
                                                                  "--company", "--store"};

// Writes the settings file for the dashboard service and opens "AppDatabase" on the
// point-of-sale server; false (after saying why) when the settings file cannot be written.
inline bool connectDataService(const Options& options, const char* program) {
    ThvnDataServices* service = DataService();
    QFile settings(service->settingsFilePath());
    if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: cannot write the settings file\n", program);
        return false;
    }
    settings.write("[web]\nURL=" + options.at("--url").toUtf8() +
                   "\nCA File=" + options.at("--ca").toUtf8() + "\n");
    settings.close();
    service->setCompanyCode(options.at("--company"));
    service->setStoreCode(options.at("--store"));
    service->setUploadPassword(options.count("--password") ? options.at("--password") : QString());
    service->setStartHour(options.count("--start-hour") ? options.at("--start-hour").toInt() : 4);
    service->SaveLocalSettings();

    TDBISAMSession& session = service->sesAppSession;
    session.setRemoteAddress(QStringLiteral("127.0.0.1"));
    session.setRemotePort(options.at("--pg-port").toInt());
    session.setRemoteUser(QStringLiteral("HVN User"));
    session.setRemotePassword(qEnvironmentVariable("HVN_POS_PASSWORD"));
    service->DatabaseApp.Open();
    return true;
}

// Makes the dashboard service ask for the last `days` days up to today: it forgets every
// upload and, for more than one day, holds an order on the first of them, whose figures
// differ from the point-of-sale data so that day is sent again. False (after saying why)
// when the service refuses.
inline bool prepareBackfill(const Options& options, int days, const char* program) {
    RestClient client;
    client.setBaseUrl(options.at("--url"));
    client.setCAFile(options.at("--ca"));
    RestRequest request;
    request.setMethod(RestMethod::Put);
    request.setResource(QStringLiteral("admin/reset"));
    bool accepted = client.execute(request).isSuccess();
    if (accepted && days > 0) {
        const QString firstDay =
            QDate::currentDate().addDays(1 - days).toString(QStringLiteral("yyyy-MM-dd"));
        const nlohmann::ordered_json envelope = {
            {"company", options.at("--company").toStdString()},
            {"store", options.at("--store").toStdString()},
            {"password",
             options.count("--password") ? options.at("--password").toStdString() : std::string()},
            {"businessday", firstDay.toStdString()},
            {"orders", {{{"Order Hour", 12}, {"Order Count", 1}, {"Net Sales", "0.01"}}}}};
        request.setResource(QStringLiteral("api/upload/hourlysales"));
        request.setBody(QByteArray::fromStdString(envelope.dump()));
        accepted = client.execute(request).isSuccess();
    }
    if (!accepted)
        std::fprintf(stderr, "%s: the dashboard service refused to prepare the backfill\n",
                     program);
    return accepted;
}

// Resident memory now, in KiB (from /proc/self/statm).
inline long residentKiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

inline long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Counts log lines by their start while passing each on to the handler already installed
// (the main window's), and closes any modal error box at once so that a run never waits
// for a user; such boxes count as errors.
class LogTally {
public:
    // onError runs after each error line (a window bench closes the error box with it).
    explicit LogTally(std::function<void()> onError = {}) : FOnError(std::move(onError)) {
        ThvnDataServices* service = DataService();
        FNext = service->OnAddLogItem();
        service->setOnAddLogItem(
            [this](const QDateTime& nTime, const QString& sMessage, bool boStopServer) {
                for (auto& [prefix, count] : FCounts) {
                    if (sMessage.startsWith(prefix))
                        ++count;
                }
                if (boStopServer) {
                    ++FErrors;
                    std::fprintf(stderr, "error: %s\n", qPrintable(sMessage));
                    if (FOnError)
                        FOnError();
                }
                if (FNext)
                    FNext(nTime, sMessage, boStopServer);
            });
    }
    ~LogTally() { DataService()->setOnAddLogItem(FNext); }
    LogTally(const LogTally&) = delete;
    LogTally& operator=(const LogTally&) = delete;

    void watch(const QString& prefix) { FCounts[prefix] = 0; }
    int count(const QString& prefix) const { return FCounts.at(prefix); }
    int errors() const { return FErrors; }

private:
    std::function<void()> FOnError;
    TAddLogItem FNext;
    std::map<QString, int> FCounts;
    int FErrors = 0;
};

} // namespace Bench
