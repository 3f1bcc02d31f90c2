#pragma once

#include "DBISAMQuery.h"
#include "DBISAMTable.h"
#include "DateTime.h"
#include "RestClient.h"
#include "RestRequest.h"

#include <QObject>
#include <QPointer>
#include <QtGlobal>

class QProgressBar;
class QWidget;

// The upload worker: lives for one upload cycle and holds its queries, staging tables, REST
// components and the progress display that the cycle lends to the main window's status
// panel. Every database component uses the session "RemoteSession"; the queries and the
// staff table the database "AppDatabase", the staging tables the in-memory "Memory".
class TformUploadData : public QObject {
    Q_OBJECT

public:
    explicit TformUploadData(QObject* AOwner = nullptr);
    ~TformUploadData() override;

    // Shows the progress display in the layout, reloads the settings, points the REST
    // client at the dashboard service and uploads every pending day.
    bool ExecuteUpload(QWidget* layout);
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
    // Creates the labor staging table with a zero row for each work hour of the day.
    void PrepareLaborHours(TDateTime nDay);

    // The progress display: LayoutClient holds the progress bar and the busy indicator.
    // Guarded, because the window that shows them may go while the cycle is suspended.
    QPointer<QWidget> LayoutClient;
    QPointer<QProgressBar> ProgressBar;
    QPointer<QProgressBar> AniIndicator;

    TDBISAMQuery qryOrderSales;
    TDBISAMQuery qryOrderVoids;
    TDBISAMQuery qryLaborCosts;
    TDBISAMTable tblOrderUpload;
    TDBISAMTable tblLaborCosts;
    TDBISAMTable tblStaff;

    RestClient RESTClient;
    RestRequest RESTRequest;
    RestResponse RESTResponse;

private:
    // Lets the user interface process pending messages, then unwinds the cycle at once
    // when it was cancelled meanwhile.
    void processPendingMessages();
    void stepProgress();
    void setProgressRange(int maximum);
    void openQuery(TDBISAMQuery& query, const QStringList& lines);
    void sendRequest();
    // PUT of the rows under arrayName; true when the service answered 200, else the answer
    // is logged as an error.
    bool putRows(const QString& resource, TDateTime nDay, const char* arrayName, TDataSet& rows);
    void createStagingTable(TDBISAMTable& table);
};

// The worker of the running cycle; nullptr between cycles.
extern TformUploadData* formUploadData;

// One upload cycle: creates the worker, shows its progress display in the layout (the main
// window's status panel; the widget's box layout gets it first, stretched), uploads what is
// pending and destroys the worker again. True when the cycle succeeded. An error of the
// database or of transport inside an upload is raised after the worker is gone.
bool RunUploadCycle(QWidget* layout);

// Ends the running cycle at its next pause for pending messages, without touching the
// window, the layout or the data connection again; RunUploadCycle then returns false.
// Does nothing when no cycle runs.
void CancelUploadCycle();
