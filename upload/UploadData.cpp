/*
 * Runs an upload cycle: RunUploadCycle makes a worker, which loads the settings, asks the
 * dashboard service for its last business day and sends the days from there to today. Each day
 * goes out as hourly sales, category sales and labor costs, in that order, with one PUT for each
 * kind that has rows. Hourly sales and labor costs are first gathered in an in-memory staging
 * table; category sales go straight from their query. The first refused upload ends the cycle. A
 * cancel sets a flag, which the pauses between steps turn into an exception that RunUploadCycle
 * catches.
 */
#include "UploadData.h"

#include "CauseText.h"
#include "Clock.h"
#include "DashboardAnswers.h"
#include "DataServiceMain.h"
#include "DataSetJSONConverter4D.h"
#include "Exception.h"
#include "JSONWireWriter.h"
#include "LaborCost.h"
#include "LocalWait.h"
#include "ProgramLanguage.h"
#include "RestUrl.h"
#include "TextForPerson.h"
#include "UploadEnvelope.h"
#include "WorkMeter.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

TformUploadData* formUploadData = nullptr;

namespace {

const QString SessionName = QStringLiteral("RemoteSession");
const QString AppDatabaseName = QStringLiteral("AppDatabase");
const QString MemoryDatabaseName = QStringLiteral("Memory");
// Both staging tables, of hourly sales and of labor costs, use this one name in the memory
// database, so only one can exist at a time: the guard in UploadHourlySales deletes its table
// before UploadLaborCosts creates the other.
const QString StagingTableName = QStringLiteral("OrderUpload");

// Keeps the two limits equal at build time: lookBackRange cuts the days it sends again off at
// FirstUploadLookBackDays, so a larger resend limit would promise days that do not go out.
static_assert(ThvnDataServices::MaxResendDays == FirstUploadLookBackDays);

// What a dry run writes in place of the upload password.
const QString MaskedPassword = QStringLiteral("********");
// The longest the window waits for its input to be looked at while the cycle works through
// rows: well under a frame.
constexpr qint64 FullTurnMs = 5;
// How much of a refusal's answer a person is shown.
constexpr qsizetype MaxRefusalBodyChars = 500;

// Shared by the worker, RunUploadCycle and CancelUploadCycle. It is a plain bool, so a cancel has
// to come on the cycle's own thread, for example from an event that processPendingMessages
// handles.
bool FCycleCancelled = false;

// A cycle leaves the heap full of freed blocks (answers, results, JSON texts); they go back
// to the system rather than stay with the process until the next cycle.
void giveMemoryBack() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Thrown at the first pause after CancelUploadCycle; RunUploadCycle catches it.
class EUploadCycleCancelled {};

// Closes and deletes a staging table (and closes the staff table) whatever way the upload
// leaves, also after its window and data connection are gone.
class StagingTableGuard {
public:
    explicit StagingTableGuard(TDBISAMTable& table, TDBISAMTable* alsoClose = nullptr)
        : FTable(table), FAlsoClose(alsoClose) {}
    // Each table has its own try block, so that a failure to close the staff table does not keep
    // the staging table from being deleted. Nothing may leave a destructor, least of all while
    // another exception unwinds, as that would end the process.
    ~StagingTableGuard() {
        try {
            if (FAlsoClose)
                FAlsoClose->close();
        } catch (...) {
        }
        try {
            FTable.close();
            if (FTable.Exists())
                FTable.DeleteTable();
        } catch (...) {
        }
    }
    StagingTableGuard(const StagingTableGuard&) = delete;
    StagingTableGuard& operator=(const StagingTableGuard&) = delete;

private:
    TDBISAMTable& FTable;
    TDBISAMTable* FAlsoClose;
};

QString sqlDate(TDateTime nDay) {
    return FormatJSONDate(nDay);
}

// "m-d-yyyy", written without a format to interpret; in a translation, the locale's short
// form.
QString logDate(TDateTime nDay) {
    if (!ProgramLanguage::current().isEmpty())
        return ProgramLanguage::dateText(dateOf(nDay));
    int year = 0, month = 0, day = 0;
    dateOf(nDay).getDate(&year, &month, &day);
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%d-%d-%d", month, day, year);
    return QString::fromLatin1(text, length);
}

void setUpQuery(TDBISAMQuery& query) {
    query.setSessionName(SessionName);
    query.setDatabaseName(AppDatabaseName);
}

void setUpTable(TDBISAMTable& table, const QString& databaseName, const QString& tableName) {
    table.setSessionName(SessionName);
    table.setDatabaseName(databaseName);
    table.setTableName(tableName);
}

} // namespace

// Without settings or a log given, both come from DataService(), which must then exist. FSettings
// is built from FSource, so FSource has to be declared before it in the class. The queries and
// tables are only described here; they are opened and created by the uploads.
TformUploadData::TformUploadData(QObject* AOwner, IUploadSettings* settings, LogSink* log)
    : QObject(AOwner), FSource(settings ? *settings : *DataService()), FSettings(FSource),
      FLog(log ? *log : *DataService()) {
    setUpQuery(qryOrderSales);
    setUpQuery(qryOrderVoids);
    setUpQuery(qryLaborCosts);
    setUpTable(tblOrderUpload, MemoryDatabaseName, StagingTableName);
    tblOrderUpload.setFieldDefs({{QStringLiteral("Business Day"), ftDate},
                                 {QStringLiteral("Order Hour"), ftInteger},
                                 {QStringLiteral("Store Code"), ftString, 10},
                                 {QStringLiteral("Order Count"), ftInteger},
                                 {QStringLiteral("Net Sales"), ftCurrency},
                                 {QStringLiteral("Void Count"), ftInteger},
                                 {QStringLiteral("Discount Amount"), ftCurrency}});
    setUpTable(tblLaborCosts, MemoryDatabaseName, StagingTableName);
    tblLaborCosts.setFieldDefs({{QStringLiteral("Business Day"), ftDate},
                                {QStringLiteral("Work Hour"), ftInteger},
                                {QStringLiteral("Store Code"), ftString, 10},
                                {QStringLiteral("Amount"), ftCurrency}});
    setUpTable(tblStaff, AppDatabaseName, QStringLiteral("Staff"));
    tblStaff.setIndexName(QStringLiteral("BY CODE"));
}

TformUploadData::~TformUploadData() = default;

void TformUploadData::log(const QString& sMessage, bool boStopServer) {
    FLog.AddToLog(sMessage, boStopServer);
}

void TformUploadData::logError(const QString& sMessage) {
    FLog.AddToLog(sMessage, false, LogLevel::Error);
}

// The pause between steps. Posted events go out at each call, but the full event handling, which
// also takes in the window's input, runs only the first time and then once FullTurnMs has passed
// since the last: with rows of 1 ms, about every sixth row pays for it. The flag is read after the
// events, so a cancel among them takes effect in this same call. Callers must be ready to be left
// by an exception here.
void TformUploadData::processPendingMessages() {
    QCoreApplication::sendPostedEvents();
    if (!FSinceFullTurn.isValid() || FSinceFullTurn.hasExpired(FullTurnMs)) {
        QCoreApplication::processEvents();
        FSinceFullTurn.start();
    }
    if (FCycleCancelled)
        throw EUploadCycleCancelled();
}

void TformUploadData::stepProgress() {
    FProgress = qMin(FProgress + 1, FProgressMaximum);
    emit progressChanged(FProgress, FProgressMaximum);
}

void TformUploadData::setProgressRange(int maximum) {
    FProgressMaximum = maximum;
    FProgress = qMin(FProgress, maximum);
    emit progressChanged(FProgress, FProgressMaximum);
}

void TformUploadData::openQuery(TDBISAMQuery& query, const QStringList& lines) {
    query.setSQL(lines);
    query.open();
}

void TformUploadData::sendRequest() {
    // A dry run sends nothing but the question for the last business day.
    if (FRequest.dryRun && RESTRequest.method() == RestMethod::Put) {
        FRequest.dryRun({"PUT", RESTRequest.resource(), RESTRequest.body()});
        RESTResponse = RestResponse{200, QString(), "application/json"};
        return;
    }
    RESTResponse = RESTClient.execute(RESTRequest);
}

// Sends all rows of one kind for one day as a single PUT and returns whether the service took
// them. A refusal is not thrown: it is logged, signalled with its details for the window, and
// returned as false, which ends the remaining days. Exceptions from building or sending the
// request pass through to the caller.
bool TformUploadData::putRows(const QString& resource, const QString& uploadName, TDateTime nDay,
                              const char* arrayName, TDataSet& rows) {
    RESTRequest.clearBody();
    // RESTRequest is shared with GetFirstDayToUpload, whose query parameters would otherwise go
    // along with this upload.
    RESTRequest.clearParameters();
    RESTRequest.setMethod(RestMethod::Put);
    RESTRequest.setResource(resource);
    {
        const WorkMeter meter(WorkKind::JSON);
        rows.first();
        // Some 30 bytes a value, and the envelope.
        const qsizetype expectedBytes =
            256 + qsizetype(rows.recordCount()) * rows.fieldCount() * 32;
        // The rows are written into the envelope through the callback, without a separate text for
        // the array. For 24 rows of 7 fields the expected size is 256 + 24 * 7 * 32 = 5632 bytes.
        RESTRequest.setBody(UploadEnvelopeText(
            FSettings.CompanyCode(), FSettings.StoreCode(),
            FRequest.dryRun ? MaskedPassword : FSettings.UploadPassword(), nDay, arrayName,
            [&](JSONWireWriter& out) {
                return CreateConverter()->DataSet()->Source(&rows)->WriteJSONArray(out);
            },
            expectedBytes));
    }
    {
        // The body carries the upload password, also when the request fails.
        const auto wipe = qScopeGuard([this] { RESTRequest.wipeBody(); });
        sendRequest();
    }
    if (RESTResponse.isSuccess())
        return true;
    const int status = RESTResponse.statusCode;
    emit problemFound(UploadProblem::DashboardRefused);
    const QString cause = CauseText::uploadRefused(status);
    // An answer that is not an error (204, say) is no refusal; the upload is not taken all
    // the same.
    const bool unexpected = status < 400;
    // The arg with two texts fills %1 and %2 in one go, and the next arg takes the lowest
    // placeholder left, which is %3 for the status.
    logError(
        (unexpected
             ? QCoreApplication::translate("UploadData", "The dashboard service gave an unexpected "
                                                         "answer to the %1 upload for %2 (HTTP "
                                                         "status %3).")
             : QCoreApplication::translate(
                   "UploadData", "The dashboard service refused the %1 upload for %2 (HTTP status "
                                 "%3)."))
            .arg(uploadName, logDate(nDay))
            .arg(status));
    logError(CauseText::line(cause));
    // The box says what and why; where the request went and what came back is its detail.
    QString details =
        tr("Address: %1\nHTTP status: %2")
            .arg(QString::fromUtf8(buildRequestUrl(RESTClient.baseUrl(), resource, {})))
            .arg(status);
    const QString body = RESTResponse.content.trimmed();
    if (!body.isEmpty())
        details += tr("\nAnswer: %1").arg(textForPerson(body, MaxRefusalBodyChars));
    emit uploadRefused(
        (unexpected
             ? QCoreApplication::translate("UploadData", "The dashboard service gave an unexpected "
                                                         "answer to the %1 upload for %2.\n\n%3")
             : QCoreApplication::translate(
                   "UploadData", "The dashboard service refused the %1 upload for %2.\n\n%3"))
            .arg(uploadName, logDate(nDay), cause),
        details);
    // What the service said, as an error for the user; an answer without a body says nothing
    // beyond the lines above.
    if (!body.isEmpty())
        log(RESTResponse.content, true);
    return false;
}

void TformUploadData::createStagingTable(TDBISAMTable& table) {
    table.close();
    if (table.Exists())
        table.DeleteTable();
    table.CreateTable();
    table.open();
}

// Returns why no upload can start, or an empty text if nothing stands in the way. Unreadable
// settings are named first, since codes missing because of them would point to the wrong cause. A
// password that is there but unreadable is not reported as missing: it passes here, and
// ExecuteUpload reports it after the check of the address.
QString uploadBlocker(const IUploadSettings& settings) {
    if (!settings.SettingsReadProblem().isEmpty())
        return CauseText::settingsUnreadable(settings.SettingsReadProblem());
    if (settings.CompanyCode().isEmpty() || settings.StoreCode().isEmpty() ||
        (settings.UploadPassword().isEmpty() && !settings.UploadPasswordUnreadable()))
        return CauseText::storeCodesNotSet();
    return {};
}

bool TformUploadData::ExecuteUpload() {
    // The snapshot is taken after loading, so that it has the values just read. From here on the
    // cycle reads FSettings and not FSource.
    FSource.LoadLocalSettings();
    FSettings = UploadSettingsSnapshot(FSource);
    // Nothing is asked of the service with settings that could not be read or store codes
    // that are not set.
    const QString blocker = uploadBlocker(FSettings);
    if (!blocker.isEmpty()) {
        logError(blocker);
        emit notStarted(blocker);
        emit problemFound(UploadProblem::Settings);
        return false;
    }
    RESTClient.setBaseUrl(FSettings.ServerURL());
    RESTClient.setCAFile(FSettings.CAFile());
    // Nothing is sent to an address without TLS, nor without the password the store was given.
    const QString addressProblem = dashboardAddressProblem(FSettings.ServerURL());
    if (!addressProblem.isEmpty()) {
        logError(addressProblem);
        emit problemFound(UploadProblem::Settings);
        return false;
    }
    if (FSettings.UploadPasswordUnreadable()) {
        log(IUploadSettings::UnreadablePasswordMessage(), true);
        emit problemFound(UploadProblem::Settings);
        return false;
    }

    emit busyChanged(true);
    // Emits false on a return and on an exception alike, a cancellation included, so that whoever
    // was told of the busy state also hears of its end. The checks above return before either
    // signal.
    const auto notBusy = qScopeGuard([this] { emit busyChanged(false); });
    return UploadPendingDays();
}

// Decides which days go out: the range asked for alone, or else the look-back days followed by the
// pending ones from GetFirstDayToUpload to today. Having nothing to send counts as success. Errors
// are turned into a logged failure only while the first day is looked for; those of the uploads
// themselves pass through.
bool TformUploadData::UploadPendingDays() {
    processPendingMessages();
    const QDate today = Clock::today();
    // Days asked for again: exactly these, without asking the service which are pending.
    if (FRequest.resendFrom.isValid()) {
        const QDate last = std::min(FRequest.resendTo, today);
        // Both ends count: May 3 to May 5 is 2 steps and so 3 days. A range that starts after
        // today gives 0 or less, and the cycle ends well without sending.
        const int count = static_cast<int>(FRequest.resendFrom.daysTo(last)) + 1;
        log(QCoreApplication::translate("TformUploadData",
                                        "Sending the days from %1 to %2 again, as asked")
                .arg(logDate(fromQDate(FRequest.resendFrom)), logDate(fromQDate(last))));
        int index = 1;
        return count <= 0 || uploadDays(fromQDate(FRequest.resendFrom), last, index, count);
    }
    bool result = true;
    TDateTime day = 0;
    try {
        day = GetFirstDayToUpload();
    } catch (const EUploadCycleCancelled&) {
        // A cancellation goes on to RunUploadCycle from here; the catch-all below would log it as
        // a connection error and end the cycle as a failed one.
        throw;
    } catch (...) {
        emit problemFound(uploadProblemOf(std::current_exception()));
        logError(tr("There was an error connecting to the server."));
        // The cause of every error raised here names the failing step's peer, never the
        // password or the query text.
        QString cause = tr("An unknown error.");
        try {
            throw;
        } catch (const Exception& error) {
            cause = error.cause();
        } catch (const std::exception& error) {
            cause = QString::fromUtf8(error.what());
        } catch (...) {
        }
        logError(CauseText::line(cause));
        result = false;
        day = 0;
    }
    if (!result)
        return false;
    // "Resend Days": the days before the service's last one go again first, for the changes
    // made to them since they were sent.
    const auto [resendFirst, resendLast] = lookBackRange();
    const int resendCount =
        resendFirst.isValid() ? static_cast<int>(resendFirst.daysTo(resendLast)) + 1 : 0;
    const int pendingCount = day > 0 ? static_cast<int>(dateOf(day).daysTo(today)) + 1 : 0;
    // Passed by reference through both calls of uploadDays, so that the days are numbered as one
    // series: with 2 days sent again and 3 pending, dayStarted tells 1 to 5 of 5.
    int index = 1;
    if (resendCount > 0) {
        log(QCoreApplication::translate("TformUploadData",
                                        "Sending the days from %1 to %2 again, before the "
                                        "dashboard's last business day (Resend Days)")
                .arg(logDate(fromQDate(resendFirst)), logDate(fromQDate(resendLast))));
        if (!uploadDays(fromQDate(resendFirst), resendLast, index, resendCount + pendingCount))
            return false;
    }
    // No day is pending, as when today's figures match; the days sent again, if there were some,
    // have gone out by now.
    if (day <= 0)
        return result;
    return uploadDays(day, today, index, resendCount + pendingCount);
}

// The days before the service's last one that go again, none older than FirstUploadLookBackDays
// before today. It reads FServiceLastDay, so GetFirstDayToUpload has to run first. With a last day
// of May 10 and 3 resend days, the range is May 7 to May 9; May 10 itself is for
// GetFirstDayToUpload to decide on. Two invalid dates mean no range: the setting is 0, no day is
// known, or the last day lies at or before the oldest one allowed.
std::pair<QDate, QDate> TformUploadData::lookBackRange() const {
    const int days = FSettings.ResendDays();
    if (days <= 0 || !FServiceLastDay.isValid())
        return {};
    const QDate oldest = Clock::today().addDays(-FirstUploadLookBackDays);
    const QDate first = std::max(FServiceLastDay.addDays(-days), oldest);
    const QDate last = FServiceLastDay.addDays(-1);
    if (first > last)
        return {};
    return {first, last};
}

bool TformUploadData::uploadDays(TDateTime first, const QDate& last, int& index, int count) {
    for (TDateTime day = first; dateOf(day) <= last; day += 1.0, ++index) {
        emit dayStarted(dateOf(day), index, count);
        if (!UploadHourlySales(day))
            return false;
        if (!UploadCategorySales(day))
            return false;
        if (!UploadLaborCosts(day))
            return false;
    }
    return true;
}

// Asks the service for its last business day and that day's totals, and returns the first day to
// send, or 0 for none. If the service has no orders, that is the earliest day in the look-back
// with closed orders here; if its last day lies before the look-back, the look-back's first day;
// otherwise the last day itself, unless it is today and the figures match. It also leaves the
// service's day in FServiceLastDay for lookBackRange.
TDateTime TformUploadData::GetFirstDayToUpload() {
    RESTRequest.clearBody();
    RESTRequest.clearParameters();
    RESTRequest.setMethod(RestMethod::Get);
    RESTRequest.setResource(QStringLiteral("api/upload/getLastDayOrders"));
    RESTRequest.addParameter(QStringLiteral("CompanyCode"), FSettings.CompanyCode());
    RESTRequest.addParameter(QStringLiteral("StoreCode"), FSettings.StoreCode());
    RESTRequest.addParameter(QStringLiteral("Password"), FSettings.UploadPassword());
    sendRequest();
    emit lastDayAnswered(RESTResponse.statusCode);
    if (!RESTResponse.isSuccess()) {
        emit problemFound(UploadProblem::DashboardRefused);
        logError(RESTResponse.content);
        return 0;
    }

    int serviceCount = 0;
    Currency serviceNetSales;
    TDateTime serviceDay = 0;
    {
        const nlohmann::ordered_json answer = ParseAnswerObject(RESTResponse.content);
        serviceCount = JSONMemberAsInteger(answer, "Total Count");
        if (serviceCount > 0) {
            serviceNetSales = JSONMemberAsAmount(answer, "Net Sales");
            serviceDay = JSONMemberAsDateTime(answer, "Business Day");
        }
    }

    const QDate today = Clock::today();
    const QDate lookBackStart = today.addDays(-FirstUploadLookBackDays);
    // Cleared first, so that only an answer with orders and a day not after today leaves a valid
    // date. lookBackRange takes an invalid one to mean that there is nothing to send again.
    FServiceLastDay = QDate();
    if (serviceCount > 0 && serviceDay > 0 && dateOf(serviceDay) <= today)
        FServiceLastDay = dateOf(serviceDay);
    if (serviceCount != 0) {
        // A negative count, or a count without a day, names no day to compare with.
        if (serviceCount < 0) {
            log(CauseText::negativeTotalCount(serviceCount));
            return 0;
        }
        if (serviceDay <= 0)
            return 0;
        const QDate lastDay = dateOf(serviceDay);
        if (lastDay > today) {
            log(CauseText::lastDayAfterToday(logDate(serviceDay)));
            return 0;
        }
        // The days between the service's last one and the start of the look-back are passed over,
        // since the start is what is returned.
        if (lastDay < lookBackStart) {
            log(CauseText::lastDayFarBack(logDate(serviceDay), FirstUploadLookBackDays,
                                          logDate(fromQDate(lookBackStart))));
            return fromQDate(lookBackStart);
        }
        qryOrderSales.close();
        // Net sales are the total less sales tax, delivery charge and tip, the same sum over
        // closed orders that UploadHourlySales sends. The two must stay alike, or the figures
        // compared below would differ for an unchanged day.
        openQuery(qryOrderSales,
                  {QStringLiteral("SELECT \"Business Day\", Count(*) As \"Total Count\", "),
                   QStringLiteral("SUM(\"Total Amount\" - (\"Sales Tax Amount\" + \"Delivery "
                                  "Charge Amount\" + \"Tip Amount\")) AS \"Net Sales\" FROM "
                                  "\"Order\""),
                   QStringLiteral("WHERE \"Business Day\" = '%1'").arg(sqlDate(serviceDay)),
                   QStringLiteral("AND \"Status\" = 'Closed'"),
                   QStringLiteral("GROUP BY \"Business Day\""),
                   QStringLiteral("ORDER BY \"Business Day\"")});
        // A day without closed orders here gives no row, so the count stays 0. That cannot equal
        // the service's count, which is above 0 at this point, and the day is returned for
        // sending.
        qint64 localCount = 0;
        Currency localNetSales;
        if (!qryOrderSales.isEmpty()) {
            qryOrderSales.first();
            localCount = qryOrderSales.fieldByName(QStringLiteral("Total Count")).asLargeInt();
            localNetSales = qryOrderSales.fieldByName(QStringLiteral("Net Sales")).asCurrency();
        }
        qryOrderSales.close();
        // Matching figures prove only the hourly sales of that day: a cycle that failed after
        // them left its category sales or labor costs behind, and shifts clocked out later
        // change the labor costs. So a past day is sent again (each upload replaces what the
        // service held) before the days after it; only a matching today is left alone.
        const bool sameFigures = localCount == serviceCount && localNetSales == serviceNetSales;
        // With 10 orders and equal net sales on both sides, today is done; an eleventh order
        // closed since then sends the whole of today again.
        if (sameFigures && lastDay == today) {
            log(tr("No new data to upload"));
            return 0;
        }
        return serviceDay;
    }

    qryOrderSales.close();
    // Reached only when the service counts no orders. Ascending order with TOP 1 picks the
    // earliest day, so empty days at the start of the look-back are not sent.
    openQuery(qryOrderSales,
              {QStringLiteral("SELECT \"Business Day\" FROM \"Order\""),
               QStringLiteral("WHERE \"Business Day\" >= '%1'")
                   .arg(lookBackStart.toString(QStringLiteral("yyyy-MM-dd"))),
               QStringLiteral("AND \"Status\" = 'Closed'"),
               QStringLiteral("ORDER BY \"Business Day\""), QStringLiteral("TOP 1")});
    TDateTime result = 0;
    if (qryOrderSales.isEmpty()) {
        log(tr("No data to upload"));
    } else {
        qryOrderSales.first();
        result = qryOrderSales.fieldByName(QStringLiteral("Business Day")).asDateTime();
    }
    qryOrderSales.close();
    return result;
}

// Queries the day's closed orders by hour, then its void orders by hour, and merges both in the
// staging table before sending it. The merge is needed because the two results are separate, their
// hours pass through BusinessHour, and voids may fall in an hour without sales. Returns true also
// for a day without rows, and false only when putRows does.
bool TformUploadData::UploadHourlySales(TDateTime nDay) {
    const QString day = sqlDate(nDay);
    qryOrderSales.close();
    openQuery(qryOrderSales,
              {QStringLiteral("SELECT \"Business Day\", EXTRACT(HOUR FROM \"Time Promised\") AS "
                              "\"Order Hour\", "),
               QStringLiteral("SUM(\"Total Amount\" - (\"Sales Tax Amount\" + \"Delivery Charge "
                              "Amount\" + \"Tip Amount\")) AS \"Net Sales\", "),
               QStringLiteral("SUM(\"Total Discount\") AS \"Discount Amount\", COUNT(*) AS "
                              "\"Order Count\""),
               QStringLiteral("FROM \"Order\""),
               QStringLiteral("WHERE \"Business Day\" = '%1' ").arg(day),
               QStringLiteral("AND (\"Status\" = 'Closed')"),
               QStringLiteral("GROUP BY \"Business Day\", \"Order Hour\""),
               QStringLiteral("ORDER BY \"Business Day\", \"Order Hour\"")});
    openQuery(qryOrderVoids,
              {QStringLiteral("SELECT \"Business Day\", EXTRACT(HOUR FROM \"Time Promised\") AS "
                              "\"Order Hour\", COUNT(*) AS \"Void Count\" "),
               QStringLiteral("FROM \"Order\""),
               QStringLiteral("WHERE (\"Business Day\" = '%1') ").arg(day),
               QStringLiteral("AND (\"Status\" = 'Void')"),
               QStringLiteral("GROUP BY \"Business Day\", \"Order Hour\""),
               QStringLiteral("ORDER BY \"Business Day\", \"Order Hour\"")});
    // One step per row, one for this upload's success and two for the category upload.
    setProgressRange(qryOrderSales.RecordCount() + qryOrderVoids.RecordCount() + 3);

    // Made before the table is created, so that an error or a cancellation at a later row also
    // removes it.
    StagingTableGuard staging(tblOrderUpload);
    std::optional<WorkMeter> stagingWork(WorkKind::StagingTables);
    createStagingTable(tblOrderUpload);
    const int startHour = FSettings.StartHour();
    const QString storeCode = FSettings.StoreCode();

    TField& businessDay = tblOrderUpload.fieldByName(QStringLiteral("Business Day"));
    TField& orderHour = tblOrderUpload.fieldByName(QStringLiteral("Order Hour"));
    TField& stagingStoreCode = tblOrderUpload.fieldByName(QStringLiteral("Store Code"));
    TField& orderCount = tblOrderUpload.fieldByName(QStringLiteral("Order Count"));
    TField& netSales = tblOrderUpload.fieldByName(QStringLiteral("Net Sales"));
    TField& voidCount = tblOrderUpload.fieldByName(QStringLiteral("Void Count"));
    TField& discountAmount = tblOrderUpload.fieldByName(QStringLiteral("Discount Amount"));

    const TField& salesDay = qryOrderSales.fieldByName(QStringLiteral("Business Day"));
    const TField& salesHour = qryOrderSales.fieldByName(QStringLiteral("Order Hour"));
    const TField& salesCount = qryOrderSales.fieldByName(QStringLiteral("Order Count"));
    const TField& salesNet = qryOrderSales.fieldByName(QStringLiteral("Net Sales"));
    const TField& salesDiscount = qryOrderSales.fieldByName(QStringLiteral("Discount Amount"));
    // Each staging row by its business day and hour, where the voids look for theirs: the
    // first row of a day and hour is the one found.
    struct StagingRow {
        qint64 day;
        int hour;
        TBookmark row;
    };
    std::vector<StagingRow> stagingRows;
    // Room for the sales rows only. A void without a sales row adds an entry, which may move the
    // others in memory, so a pointer from findStagingRow holds only until the next keepStagingRow.
    stagingRows.reserve(static_cast<size_t>(qryOrderSales.RecordCount()));
    const auto findStagingRow = [&](qint64 day, int hour) -> const TBookmark* {
        for (const StagingRow& known : stagingRows) {
            if (known.day == day && known.hour == hour)
                return &known.row;
        }
        return nullptr;
    };
    // Takes the bookmark of the row the table stands on, so it has to be called right after post,
    // before the table moves. A day and hour already known keeps its first bookmark.
    const auto keepStagingRow = [&](qint64 day, int hour) {
        if (!findStagingRow(day, hour))
            stagingRows.push_back({day, hour, tblOrderUpload.getBookmark()});
    };
    for (qryOrderSales.first(); !qryOrderSales.eof(); qryOrderSales.next()) {
        const TDateTime day = salesDay.asDateTime();
        // Sales and voids must both be converted with the same start hour, or a void would not
        // find the sales row of its hour.
        const int hour = BusinessHour(salesHour.asInteger(), startHour);
        tblOrderUpload.append();
        businessDay.setAsDateTime(day);
        orderHour.setAsInteger(hour);
        orderCount.setAsInteger(salesCount.asInteger());
        stagingStoreCode.setAsString(storeCode);
        netSales.setAsCurrency(salesNet.asCurrency());
        discountAmount.setAsCurrency(salesDiscount.asCurrency());
        voidCount.setAsInteger(0);
        tblOrderUpload.post();
        keepStagingRow(dateOf(day).toJulianDay(), hour);
        stepProgress();
        processPendingMessages();
    }

    const TField& voidsDay = qryOrderVoids.fieldByName(QStringLiteral("Business Day"));
    const TField& voidsHour = qryOrderVoids.fieldByName(QStringLiteral("Order Hour"));
    const TField& voidsCount = qryOrderVoids.fieldByName(QStringLiteral("Void Count"));
    for (qryOrderVoids.first(); !qryOrderVoids.eof(); qryOrderVoids.next()) {
        const TDateTime voidDay = voidsDay.asDateTime();
        const int hour = BusinessHour(voidsHour.asInteger(), startHour);
        const qint64 julianDay = dateOf(voidDay).toJulianDay();
        // Two voids in an hour that has a sales row are written into that row as Void Count 2; in
        // an hour without one they get a row of their own, with amounts of 0.
        if (const TBookmark* row = findStagingRow(julianDay, hour)) {
            tblOrderUpload.gotoBookmark(*row);
            tblOrderUpload.edit();
        } else {
            tblOrderUpload.append();
            businessDay.setAsDateTime(voidDay);
            orderHour.setAsInteger(hour);
            stagingStoreCode.setAsString(storeCode);
            netSales.setAsCurrency(Currency());
            discountAmount.setAsCurrency(Currency());
        }
        voidCount.setAsInteger(voidsCount.asInteger());
        tblOrderUpload.post();
        keepStagingRow(julianDay, hour);
        stepProgress();
        processPendingMessages();
    }

    stagingWork.reset();
    const int rowCount = tblOrderUpload.RecordCount();
    if (rowCount == 0) {
        log(tr("No new hourly sales data to upload for %1").arg(logDate(nDay)));
        return true;
    }
    if (!putRows(QStringLiteral("api/upload/hourlysales"), tr("hourly sales"), nDay, "orders",
                 tblOrderUpload))
        return false;
    log(tr("Uploaded hourly sales data (%1) for %2").arg(rowCount).arg(logDate(nDay)));
    stepProgress();
    processPendingMessages();
    return true;
}

// Needs no staging table, as its rows go out just as the query gives them. It takes two steps of
// the range set by UploadHourlySales, one after the query and one at the end. The second is taken
// after a refusal too, which is why the failure is kept in a variable and not returned at once.
bool TformUploadData::UploadCategorySales(TDateTime nDay) {
    openQuery(qryOrderSales,
              {QStringLiteral("SELECT \"Business Day\", \"Category\", SUM(\"Amount\") AS \"Net "
                              "Sales\" "),
               QStringLiteral("FROM \"OrderItems\""),
               QStringLiteral("WHERE \"Business Day\" = '%1' ").arg(sqlDate(nDay)),
               QStringLiteral("GROUP BY \"Business Day\", \"Category\""),
               QStringLiteral("ORDER BY \"Business Day\", \"Category\"")});
    stepProgress();
    processPendingMessages();

    bool result = true;
    if (qryOrderSales.isEmpty()) {
        log(tr("No new category sales to upload for %1").arg(logDate(nDay)));
    } else if (putRows(QStringLiteral("api/upload/categorysales"), tr("category sales"), nDay,
                       "orders", qryOrderSales)) {
        log(tr("Uploaded category sales data (%1) for %2")
                .arg(qryOrderSales.RecordCount())
                .arg(logDate(nDay)));
    } else {
        result = false;
    }
    stepProgress();
    processPendingMessages();
    return result;
}

// Turns the day's sums into staging rows and leaves the table open for putRows. The caller's guard
// has to exist before this call, as it is what deletes the table.
void TformUploadData::PrepareLaborHours(TDateTime nDay, const TWorkHourCosts& costs) {
    createStagingTable(tblLaborCosts);
    const QString storeCode = FSettings.StoreCode();
    TField& businessDay = tblLaborCosts.fieldByName(QStringLiteral("Business Day"));
    TField& workHourField = tblLaborCosts.fieldByName(QStringLiteral("Work Hour"));
    TField& stagingStoreCode = tblLaborCosts.fieldByName(QStringLiteral("Store Code"));
    TField& amount = tblLaborCosts.fieldByName(QStringLiteral("Amount"));
    for (int workHour = 0; workHour < LaborWorkHourCount; ++workHour) {
        // The index is the work hour itself: a sum of 45.00 at index 9 becomes the row with Work
        // Hour 9.
        const Currency cost = costs[static_cast<size_t>(workHour)];
        if (cost == Currency())
            continue;
        tblLaborCosts.append();
        businessDay.setAsDateTime(nDay);
        workHourField.setAsInteger(workHour);
        stagingStoreCode.setAsString(storeCode);
        amount.setAsCurrency(cost);
        tblLaborCosts.post();
    }
}

// Turns each shift of the day into costs by work hour and sends the sums. A shift takes its times
// from the Hours table and its rate from the staff record and position; ShiftCosts splits it,
// hourCosts adds the parts up, and PrepareLaborHours stages the result. Returns false only when
// putRows does.
bool TformUploadData::UploadLaborCosts(TDateTime nDay) {
    stepProgress();
    processPendingMessages();
    qryLaborCosts.close();
    openQuery(qryLaborCosts,
              {QStringLiteral("SELECT \"Staff Code\", \"Time In\", \"Time Out\", \"Minutes\", "
                              "\"Position\""),
               QStringLiteral("FROM \"Hours\""),
               QStringLiteral("WHERE \"Business Day\" = '%1' ").arg(sqlDate(nDay)),
               QStringLiteral("ORDER BY \"Time In\"")});
    setProgressRange(qryLaborCosts.RecordCount());

    StagingTableGuard staging(tblLaborCosts, &tblStaff);
    std::optional<WorkMeter> stagingWork(WorkKind::StagingTables);

    // A shift still clocked in counts up to this moment, taken once, when the first such
    // shift needs it.
    std::optional<QTime> now;
    const int startHour = FSettings.StartHour();
    tblStaff.open();
    const TField& timeInField = qryLaborCosts.fieldByName(QStringLiteral("Time In"));
    const TField& timeOutField = qryLaborCosts.fieldByName(QStringLiteral("Time Out"));
    const TField& positionField = qryLaborCosts.fieldByName(QStringLiteral("Position"));
    const TField& staffCodeField = qryLaborCosts.fieldByName(QStringLiteral("Staff Code"));
    // The pay type and rate of each position, looked up once a day.
    struct PayFields {
        const TField* type;
        const TField* rate;
    };
    // Keeps pointers to the staff table's fields, not their values: after each FindKey they read
    // the pay of the person just found. A std::map does not move its entries as it grows, so the
    // references payFieldsOf returns stay valid.
    std::map<QString, PayFields> payFields;
    const auto payFieldsOf = [&](const QString& suffix) -> const PayFields& {
        auto known = payFields.find(suffix);
        if (known == payFields.end())
            known =
                payFields
                    .emplace(suffix,
                             PayFields{&tblStaff.fieldByName(QStringLiteral("Pay Type") + suffix),
                                       &tblStaff.fieldByName(QStringLiteral("Pay Rate") + suffix)})
                    .first;
        return known->second;
    };
    // The costs of the day add up per work hour here (amounts add exactly); the staging
    // table then holds a row only for each work hour whose sum is not 0.
    TWorkHourCosts hourCosts{};
    for (qryLaborCosts.first(); !qryLaborCosts.eof(); qryLaborCosts.next()) {
        TLaborShift shift;
        const QTime timeIn = timeOf(timeInField.asDateTime());
        shift.InHour = timeIn.hour();
        shift.InMinute = timeIn.minute();
        if (timeOutField.isNull() && !now)
            now = Clock::time();
        // An open shift uses now, which the step above has set by this point, so that each of the
        // day's open shifts ends at the same moment.
        const QTime timeOut = timeOutField.isNull() ? *now : timeOf(timeOutField.asDateTime());
        shift.OutHour = timeOut.hour();
        shift.OutMinute = timeOut.minute();

        // Moves the staff table to the shift's person. Without a match, Rate keeps the value a new
        // TLaborShift starts with.
        if (tblStaff.FindKey({staffCodeField.asString()})) {
            const PayFields& pay = payFieldsOf(PositionSuffix(positionField.asInteger()));
            shift.Rate = HourlyRate(pay.type->asString(), pay.rate->asFloat());
        }

        for (const TWorkHourCost& cost : ShiftCosts(shift, startHour)) {
            // Keeps the index inside the array: a cost outside 0 to LaborWorkHourCount - 1 is left
            // out of the sums.
            if (cost.WorkHour >= 0 && cost.WorkHour < LaborWorkHourCount)
                hourCosts[static_cast<size_t>(cost.WorkHour)] += cost.Amount;
        }
        stepProgress();
        processPendingMessages();
    }
    // Called only now that the sums are final, and for a day without shifts too, so that there is
    // a table to count below.
    PrepareLaborHours(nDay, hourCosts);

    stagingWork.reset();
    const int rowCount = tblLaborCosts.RecordCount();
    if (rowCount == 0) {
        log(tr("No new labor cost data to upload for %1").arg(logDate(nDay)));
        return true;
    }
    if (!putRows(QStringLiteral("api/upload/laborcosts"), tr("labor costs"), nDay, "records",
                 tblLaborCosts))
        return false;
    log(tr("Uploaded labor costs data (%1) for %2").arg(rowCount).arg(logDate(nDay)));
    return true;
}

// Runs one cycle on a worker made for it and returns true only if it ended well and was not
// cancelled. onWorker gets the worker before it starts, in time to connect its signals; the
// pointer must not be kept, as the worker is deleted before this returns. Cycles must not overlap,
// since formUploadData and the cancel flag are shared.
bool RunUploadCycle(const std::function<void(TformUploadData&)>& onWorker,
                    const CycleRequest& request) {
    FCycleCancelled = false;
    LocalWait::clearAbandoned();
    // An abandoned wait ends only this cycle; the waits of whatever comes next are whole.
    const auto clearAbandoned = qScopeGuard([] { LocalWait::clearAbandoned(); });
    auto* worker = new TformUploadData(QCoreApplication::instance());
    formUploadData = worker;
    worker->SetCycleRequest(request);
    if (onWorker)
        onWorker(*worker);
    // The global is cleared first, so that a cancel arriving during the deletion finds no cycle
    // and does nothing.
    const auto destroyWorker = [worker] {
        formUploadData = nullptr;
        delete worker;
    };
    bool result = false;
    try {
        result = worker->ExecuteUpload();
    } catch (const EUploadCycleCancelled&) {
        result = false;
    } catch (...) {
        destroyWorker();
        giveMemoryBack();
        // What a cancelled cycle raises on its way out (an abandoned request or statement)
        // is the cancellation itself, not an error to report.
        if (FCycleCancelled)
            return false;
        throw;
    }
    destroyWorker();
    giveMemoryBack();
    // A cancel may come after the last pause, when the uploads can still end with true; the flag
    // then makes the cycle count as cancelled all the same.
    return result && !FCycleCancelled;
}

// Asks the running cycle to stop and returns without waiting for its end: the flag makes its next
// pause throw. Without a cycle it does nothing.
void CancelUploadCycle() {
    if (!formUploadData)
        return;
    // Set before the waits are abandoned, because RunUploadCycle takes an error raised by an
    // abandoned wait for the cancellation only if the flag already stands.
    FCycleCancelled = true;
    LocalWait::abandonAll();
}
