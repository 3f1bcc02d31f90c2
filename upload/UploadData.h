#pragma once

#include "DBISAMQuery.h"
#include "DBISAMTable.h"
#include "DateTime.h"
#include "LaborCost.h"
#include "RestClient.h"
#include "RestRequest.h"
#include "ServiceInterfaces.h"
#include "UploadProblem.h"

#include <QDate>
#include <QElapsedTimer>
#include <QObject>
#include <QtGlobal>
#include <functional>
#include <utility>

class IUploadSettings;
class LogSink;

// How far back a store that the service knows nothing of is uploaded from, the oldest day
// any cycle starts at and the oldest day that can be sent again.
inline constexpr int FirstUploadLookBackDays = 427;

// An upload that a dry run writes down instead of sending: its method, resource and body, the
// password in the body masked.
struct DryRunRequest {
    QByteArray method;
    QString resource;
    QByteArray body;
};

// What one cycle does beside the Parts' pending days.
struct CycleRequest {
    // When valid: these days are sent again, in order (as a first upload of each would send
    // them), instead of asking the dashboard service which days are pending.
    QDate resendFrom;
    QDate resendTo;
    // When set: each upload is handed here instead of being sent (the question for the last
    // business day still goes to the service).
    std::function<void(const DryRunRequest&)> dryRun;
};

// The upload worker: lives for one upload cycle and holds its queries, staging tables and
// REST components; its progress leaves it as signals. Every database component uses the
// session "RemoteSession"; the queries and the staff table the database "AppDatabase", the
// staging tables the in-memory "Memory". Settings and log are the data service's unless
// others are given.
class TformUploadData : public QObject {
    Q_OBJECT

public:
    explicit TformUploadData(QObject* AOwner = nullptr, IUploadSettings* settings = nullptr,
                             LogSink* log = nullptr);
    ~TformUploadData() override;

    // What this cycle does beside the pending days; set before ExecuteUpload.
    void SetCycleRequest(const CycleRequest& request) { FRequest = request; }

    // Reloads the settings, points the REST client at the dashboard service and uploads
    // every pending day, busy meanwhile. The settings read here serve the whole cycle:
    // reading them again meanwhile changes nothing before the next cycle.
    bool ExecuteUpload();
    // Uploads each business day from the first one to upload up to today.
    bool UploadPendingDays();
    // The first business day to upload, 0 when there is none. Raises the errors of the
    // request, of its answer and of the database.
    TDateTime GetFirstDayToUpload();

    // The three uploads of one business day: true when the service took the rows or there
    // were none, false when it refused them. Errors of the database or of transport are
    // raised.
    bool UploadHourlySales(TDateTime nDay);
    bool UploadCategorySales(TDateTime nDay);
    bool UploadLaborCosts(TDateTime nDay);
    // Creates the labor staging table with a row for each work hour of the day that has a
    // cost, in work-hour order.
    void PrepareLaborHours(TDateTime nDay, const TWorkHourCosts& costs);

    TDBISAMQuery qryOrderSales;
    TDBISAMQuery qryOrderVoids;
    TDBISAMQuery qryLaborCosts;
    TDBISAMTable tblOrderUpload;
    TDBISAMTable tblLaborCosts;
    TDBISAMTable tblStaff;

    RestClient RESTClient;
    RestRequest RESTRequest;
    RestResponse RESTResponse;

signals:
    // The cycle is at work (busy indicator on) or done.
    void busyChanged(bool busy);
    // The upload of business day `day` begins: number dayIndex (from 1) of dayCount days
    // up to today.
    void dayStarted(const QDate& day, int dayIndex, int dayCount);
    // The steps of the upload at hand: `value` of `maximum` done.
    void progressChanged(int value, int maximum);
    // The service refused one of the three uploads: sText says which upload, which business
    // day and why, in a person's words; sDetails the address, the HTTP status and what the
    // service answered.
    void uploadRefused(const QString& sText, const QString& sDetails);
    // The answer to the request for the service's last business day: accepted (status 200)
    // or refused with this status (the codes or the password, as a rule).
    void lastDayAnswered(int nStatus);
    // The cycle did not start: the settings cannot be read or the store codes are not set.
    // sReason says so for a person.
    void notStarted(const QString& sReason);
    // What kind of problem failed the cycle, as soon as it is known (see UploadProblem).
    void problemFound(UploadProblem kind);

private:
    // Lets the user interface process pending messages, then unwinds the cycle at once
    // when it was cancelled meanwhile. What the program posted to itself (a stop, a close,
    // a repaint) is handled at every call; the window system, sockets and timers, which take
    // a system call to look at, are looked at when FullTurnMs have passed since they last
    // were, so a run of rows costs one look rather than one per row.
    void processPendingMessages();
    void stepProgress();
    void setProgressRange(int maximum);
    void openQuery(TDBISAMQuery& query, const QStringList& lines);
    void sendRequest();
    // PUT of the rows under arrayName; true when the service answered 200, else the refusal
    // is logged and reported with uploadRefused.
    bool putRows(const QString& resource, const QString& uploadName, TDateTime nDay,
                 const char* arrayName, TDataSet& rows);

    void createStagingTable(TDBISAMTable& table);
    // Uploads the days from `first` to `last`, numbering them from `index` of `count`; false
    // when one was refused.
    bool uploadDays(TDateTime first, const QDate& last, int& index, int count);
    // The days before the service's last one that "Resend Days" sends again first; none
    // (an invalid range) when it is 0 or the service holds no day.
    std::pair<QDate, QDate> lookBackRange() const;
    void log(const QString& sMessage, bool boStopServer = false);
    // A line that reports a failure of the cycle.
    void logError(const QString& sMessage);

    // The settings file, read at the start of the cycle.
    IUploadSettings& FSource;
    // What the cycle uses from its start to its end.
    UploadSettingsSnapshot FSettings;
    LogSink& FLog;
    CycleRequest FRequest;
    // The last business day the service holds, as it answered; invalid when it holds none.
    QDate FServiceLastDay;
    int FProgress = 0;
    int FProgressMaximum = 0;
    QElapsedTimer FSinceFullTurn;
};

// The worker of the running cycle; nullptr between cycles.
extern TformUploadData* formUploadData;

// Why no cycle may ask the dashboard service anything with these settings: the settings
// file could not be read, or the store codes or the password are not set. Empty when a cycle
// may start.
QString uploadBlocker(const IUploadSettings& settings);

// One upload cycle: creates the worker (handing it to onWorker first, to follow its
// signals), uploads what is pending and destroys the worker again. True when the cycle
// succeeded. An error of the database or of transport inside an upload is raised after the
// worker is gone.
bool RunUploadCycle(const std::function<void(TformUploadData&)>& onWorker = {},
                    const CycleRequest& request = {});

// Ends the running cycle at once: a request or statement in flight is abandoned (the day is
// sent again by the next cycle), otherwise at its next pause for pending messages; nothing
// of the window, the layout or the data connection is touched again. RunUploadCycle then
// returns false. Does nothing when no cycle runs.
void CancelUploadCycle();
