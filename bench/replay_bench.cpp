// Sets the upload cycle against its floor. For each day count (1, 30, 120 and 427 by
// default; one day shows the fixed cost of a cycle) the dashboard service is made to ask for
// that many days, one cycle records every SQL statement and HTTPS request it sends, and
// then, in interleaved rounds, three runs do the same work:
//   replay  the recorded trace, bare: libpq and one kept-alive TLS connection (OpenSSL,
//           trusting the system's authorities, looked up by hash as a chain needs them,
//           and the CA file), each answer read before the next step
//   cycle   the upload cycle without a window
//   tick    one polling tick of the main window (offscreen), which also pauses 3 ms per
//           log line in its activity log
//   paused  the upload cycle without a window that pauses as the window does, 3 ms at each
//           log line: what the tick would take if the window cost nothing
// It prints the medians side by side with the ratios cycle / replay and
// tick / (cycle + the pauses), with the pauses both counted (3 ms a line added to the cycle)
// and measured (the paused cycle: a process that sleeps between steps wakes to caches and a
// processor others have used, so its steps take longer), the CPU time of the process during
// the replay and the cycle (and the part of it spent in the kernel), and a breakdown per
// uploaded day.
//
//   replay_bench --pg-port N --url URL --ca FILE --company C --store S --password P
//                [--days 1,30,120,427] [--rounds 5]
// The point-of-sale password comes from HVN_POS_PASSWORD. Run with private HOME and XDG
// folders: the settings file is written there.

#include "BenchSetup.h"
#include "MeteredApplication.h"
#include "PgConnection.h"
#include "RestClient.h"
#include "UploadData.h"
#include "WorkMeter.h"
#include "mainHVNUpload.h"

#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <arpa/inet.h>
#include <libpq-fe.h>
#include <map>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <optional>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

// The pause of the window's activity log at each line.
constexpr int LogLinePauseMs = 3;
constexpr double LogLinePauseSeconds = LogLinePauseMs / 1000.0;

// One step of a cycle as it reached the wire.
struct TraceStep {
    bool isSql = false;
    PgConnectParams login;
    QByteArray sql;
    std::vector<PgParam> params;
    QByteArray method;
    QByteArray target; // path and query
    RestClient::RawHeaders headers;
    QByteArray body;
};

// Records what the cycle sends while it lives.
class TraceRecorder {
public:
    TraceRecorder() {
        PgConnection::setStatementObserver([this](const PgConnectParams& login,
                                                  const QByteArray& sql,
                                                  const std::vector<PgParam>& params) {
            TraceStep step;
            step.isSql = true;
            step.login = login;
            step.sql = sql;
            step.params = params;
            FSteps.push_back(std::move(step));
        });
        RestClient::setRequestObserver([this](const QByteArray& method, const QUrl& url,
                                              const RestClient::RawHeaders& headers,
                                              const QByteArray& body) {
            TraceStep step;
            step.method = method;
            step.target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
            step.headers = headers;
            step.body = body;
            FSteps.push_back(std::move(step));
        });
    }
    ~TraceRecorder() {
        PgConnection::setStatementObserver({});
        RestClient::setRequestObserver({});
    }
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    std::vector<TraceStep> take() { return std::move(FSteps); }

private:
    std::vector<TraceStep> FSteps;
};

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

QString openSslError() {
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    return QString::fromLatin1(text);
}

// One TLS connection to the dashboard service, kept alive across requests; blocking.
class TlsConnection {
public:
    TlsConnection(const QUrl& base, const QString& caFile) : FHost(base.host().toUtf8()) {
        FPort = base.port(443);
        FContext = SSL_CTX_new(TLS_client_method());
        // The system's authorities are looked up by hash only when a chain needs one, as the
        // uploader's are; the CA file is read at once.
        if (!FContext || SSL_CTX_set_default_verify_dir(FContext) != 1 ||
            SSL_CTX_load_verify_locations(FContext, caFile.toUtf8().constData(), nullptr) != 1)
            fail(QStringLiteral("TLS set-up: ") + openSslError());
        SSL_CTX_set_verify(FContext, SSL_VERIFY_PEER, nullptr);
        FSocket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<quint16>(FPort));
        if (inet_pton(AF_INET, FHost.constData(), &address.sin_addr) != 1)
            fail(QStringLiteral("the replay needs a dotted IPv4 address, not ") + FHost);
        if (::connect(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            fail(QStringLiteral("cannot connect to the dashboard service"));
        const int on = 1;
        setsockopt(FSocket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        FSsl = SSL_new(FContext);
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(FSsl), FHost.constData());
        SSL_set_fd(FSsl, FSocket);
        if (SSL_connect(FSsl) != 1)
            fail(QStringLiteral("TLS handshake: ") + openSslError());
    }
    ~TlsConnection() {
        if (FSsl) {
            SSL_shutdown(FSsl);
            SSL_free(FSsl);
        }
        if (FSocket >= 0)
            ::close(FSocket);
        SSL_CTX_free(FContext);
    }
    TlsConnection(const TlsConnection&) = delete;
    TlsConnection& operator=(const TlsConnection&) = delete;

    // Sends the request and reads the whole answer; returns its status.
    int send(const TraceStep& step) {
        QByteArray request = step.method + ' ' + step.target + " HTTP/1.1\r\nHost: " + FHost + ':' +
                             QByteArray::number(FPort) + "\r\n";
        for (const auto& [name, value] : step.headers)
            request += name + ": " + value + "\r\n";
        if (!FCookie.isEmpty())
            request += "Cookie: " + FCookie + "\r\n";
        if (step.method != "GET")
            request += "Content-Length: " + QByteArray::number(step.body.size()) + "\r\n";
        request += "\r\n" + step.body;
        if (SSL_write(FSsl, request.constData(), static_cast<int>(request.size())) <= 0)
            fail(QStringLiteral("TLS write: ") + openSslError());

        qsizetype headerEnd;
        while ((headerEnd = FBuffer.indexOf("\r\n\r\n")) < 0)
            readMore();
        const QList<QByteArray> lines = FBuffer.left(headerEnd).split('\n');
        FBuffer.remove(0, headerEnd + 4);
        const int status = lines.value(0).split(' ').value(1).toInt();
        qsizetype length = 0;
        bool chunked = false;
        for (const QByteArray& line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length")
                length = value.toLongLong();
            else if (name == "transfer-encoding")
                chunked = value.toLower().contains("chunked");
            else if (name == "set-cookie" && FCookie.isEmpty())
                FCookie = value.left(value.indexOf(';'));
        }
        if (!chunked) {
            take(length);
            return status;
        }
        for (;;) {
            qsizetype lineEnd;
            while ((lineEnd = FBuffer.indexOf("\r\n")) < 0)
                readMore();
            const qsizetype size = FBuffer.left(lineEnd).toLongLong(nullptr, 16);
            FBuffer.remove(0, lineEnd + 2);
            take(size + 2);
            if (size == 0)
                return status;
        }
    }

private:
    void readMore() {
        char chunk[16384];
        const int got = SSL_read(FSsl, chunk, sizeof chunk);
        if (got <= 0)
            fail(QStringLiteral("the dashboard service closed the connection"));
        FBuffer.append(chunk, got);
    }
    void take(qsizetype bytes) {
        while (FBuffer.size() < bytes)
            readMore();
        FBuffer.remove(0, bytes);
    }

    QByteArray FHost;
    int FPort = 443;
    SSL_CTX* FContext = nullptr;
    SSL* FSsl = nullptr;
    int FSocket = -1;
    QByteArray FBuffer;
    QByteArray FCookie;
};

// One libpq connection for each database the trace names, opened before the replay (as the
// cycle's session is); then the steps in order.
class Replay {
public:
    explicit Replay(const std::vector<TraceStep>& steps) : FSteps(steps) {
        for (const TraceStep& step : steps) {
            if (!step.isSql || FConnections.count(step.login.Database))
                continue;
            const QByteArray host = step.login.Host.toUtf8();
            const QByteArray port = QByteArray::number(step.login.Port);
            const QByteArray user = step.login.User.toUtf8();
            const QByteArray password = step.login.Password.toUtf8();
            const QByteArray database = step.login.Database.toUtf8();
            const char* keys[] = {"host", "port", "user", "password", "dbname", nullptr};
            const char* values[] = {host.constData(),     port.constData(),     user.constData(),
                                    password.constData(), database.constData(), nullptr};
            PGconn* conn = PQconnectdbParams(keys, values, 0);
            if (PQstatus(conn) != CONNECTION_OK)
                fail(QStringLiteral("replay login: ") + QString::fromUtf8(PQerrorMessage(conn)));
            FConnections[step.login.Database] = conn;
        }
    }
    ~Replay() {
        for (const auto& [name, conn] : FConnections)
            PQfinish(conn);
    }
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    void run(const QUrl& base, const QString& caFile) {
        std::optional<TlsConnection> tls;
        {
            const WorkMeter connecting(WorkKind::HTTPWait);
            tls.emplace(base, caFile);
        }
        for (const TraceStep& step : FSteps) {
            if (step.isSql) {
                const WorkMeter meter(WorkKind::SQL);
                std::vector<const char*> values;
                for (const PgParam& p : step.params)
                    values.push_back(p ? p->constData() : nullptr);
                PGresult* result = PQexecParams(
                    FConnections.at(step.login.Database), step.sql.constData(),
                    static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
                const ExecStatusType status = PQresultStatus(result);
                PQclear(result);
                if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
                    fail(QStringLiteral("replayed statement failed: ") + step.sql.left(80));
            } else {
                const WorkMeter meter(WorkKind::HTTPWait);
                if (tls->send(step) != 200)
                    fail(QStringLiteral("replayed request refused: ") + step.target);
            }
        }
    }

private:
    const std::vector<TraceStep>& FSteps;
    std::map<QString, PGconn*> FConnections;
};

// What one run took.
struct Run {
    double seconds = 0;
    double cpuSeconds = 0;    // the whole process's, user and system
    double systemSeconds = 0; // of that, in the kernel
    WorkTotals work;
    qint64 logLines = 0;
    qint64 paints = 0;
};

struct Figures {
    std::vector<Run> runs;
    // The run of median wall time, with the median CPU time of all runs.
    Run median() {
        std::vector<double> cpu, system;
        for (const Run& run : runs) {
            cpu.push_back(run.cpuSeconds);
            system.push_back(run.systemSeconds);
        }
        std::sort(cpu.begin(), cpu.end());
        std::sort(system.begin(), system.end());
        std::sort(runs.begin(), runs.end(),
                  [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
        Run middle = runs[runs.size() / 2];
        middle.cpuSeconds = cpu[cpu.size() / 2];
        middle.systemSeconds = system[system.size() / 2];
        return middle;
    }
};

double processSystemSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_stime.tv_usec) / 1e6;
}

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

template <typename Work> Run measure(Work work) {
    Bench::MeteredApplication* application =
        static_cast<Bench::MeteredApplication*>(QCoreApplication::instance());
    const WorkTotals before = WorkMeter::totals();
    const qint64 paintsBefore = application->paints();
    const double cpuBefore = processCpuSeconds();
    const double systemBefore = processSystemSeconds();
    QElapsedTimer clock;
    clock.start();
    work();
    Run run;
    run.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    run.cpuSeconds = processCpuSeconds() - cpuBefore;
    run.systemSeconds = processSystemSeconds() - systemBefore;
    run.work = WorkMeter::totals() - before;
    run.paints = application->paints() - paintsBefore;
    return run;
}

QString fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

} // namespace

int main(int argc, char** argv) {
    Bench::MeteredApplication application(argc, argv);
    const Bench::Options options =
        Bench::parseOptions(application.arguments(), "replay_bench",
                            {{"--days", "1,30,120,427"}, {"--rounds", "5"}}, Bench::ServiceOptions);
    if (options.empty())
        return 2;
    if (!Bench::connectDataService(options, "replay_bench"))
        return 1;
    const QUrl base(options.at("--url"));
    const QString caFile = options.at("--ca");
    const int rounds = std::max(1, options.at("--rounds").toInt());

    TformMain window;
    ThvnDataServices* service = DataService();
    const TAddLogItem windowLog = service->OnAddLogItem();
    qint64 logLines = 0;
    bool pausing = false;
    int errors = 0;
    const TAddLogItem countingLog = [&](const QDateTime& nTime, const QString& text, bool stop) {
        ++logLines;
        if (pausing)
            QThread::msleep(LogLinePauseMs);
        if (stop) {
            ++errors;
            std::fprintf(stderr, "error: %s\n", qPrintable(text));
        }
        if (windowLog && window.isVisible())
            windowLog(nTime, text, stop);
    };
    service->setOnAddLogItem(countingLog);

    const auto cycle = [&] {
        if (!RunUploadCycle())
            ++errors;
    };
    const auto pausedCycle = [&] {
        pausing = true;
        cycle();
        pausing = false;
    };
    const auto tick = [&] {
        window.TimerPollingTimer();
        if (window.status() != QStringLiteral("Server is running"))
            ++errors;
    };

    QTextStream out(stdout);
    out << "rounds: " << rounds << " (medians)\n"
        << "                                               cycle+pauses s     tick/(cycle+pauses)\n"
        << "days  replay s  cycle s  cycle/replay  tick s  counted  paused      counted  paused"
           "  CPU s: replay  cycle  cycle/replay  of it system s: replay  cycle\n";
    struct Row {
        int days;
        Run replay, cycle, tick, paused;
        qint64 statements, requests;
    };
    std::vector<Row> rows;
    try {
        for (const QString& daysText : options.at("--days").split(QLatin1Char(','))) {
            const int days = daysText.toInt();
            if (!Bench::prepareBackfill(options, days, "replay_bench"))
                return 1;
            std::vector<TraceStep> trace;
            {
                TraceRecorder recorder;
                cycle();
                trace = recorder.take();
            }
            Replay replay(trace);
            Figures replays, cycles, ticks, pauseds;
            // One run of the program's work on a service asking for the days again.
            const auto measureAgain = [&](Figures& figures, const auto& work, bool windowShown) {
                if (!Bench::prepareBackfill(options, days, "replay_bench"))
                    return false;
                window.setVisible(windowShown);
                logLines = 0;
                figures.runs.push_back(measure(work));
                figures.runs.back().logLines = logLines;
                return true;
            };
            for (int round = 0; round < rounds; ++round) {
                replays.runs.push_back(measure([&] { replay.run(base, caFile); }));
                if (!measureAgain(cycles, cycle, false) || !measureAgain(ticks, tick, true) ||
                    !measureAgain(pauseds, pausedCycle, false))
                    return 1;
            }
            Row row{days, replays.median(), cycles.median(), ticks.median(), pauseds.median(), 0,
                    0};
            row.statements = std::count_if(trace.begin(), trace.end(),
                                           [](const TraceStep& s) { return s.isSql; });
            row.requests = static_cast<qint64>(trace.size()) - row.statements;
            const double withPauses =
                row.cycle.seconds + static_cast<double>(row.tick.logLines) * LogLinePauseSeconds;
            out << QStringLiteral("%1").arg(days, 4) << "  "
                << QStringLiteral("%1").arg(fixed(row.replay.seconds, 3), 8) << "  "
                << QStringLiteral("%1").arg(fixed(row.cycle.seconds, 3), 7) << "  "
                << QStringLiteral("%1").arg(fixed(row.cycle.seconds / row.replay.seconds, 2), 12)
                << "  " << QStringLiteral("%1").arg(fixed(row.tick.seconds, 2), 6) << "  "
                << QStringLiteral("%1").arg(fixed(withPauses, 2), 7) << "  "
                << QStringLiteral("%1").arg(fixed(row.paused.seconds, 2), 6) << "  "
                << QStringLiteral("%1").arg(fixed(row.tick.seconds / withPauses, 2), 11) << "  "
                << QStringLiteral("%1").arg(fixed(row.tick.seconds / row.paused.seconds, 2), 6)
                << "  " << QStringLiteral("%1").arg(fixed(row.replay.cpuSeconds, 3), 13) << "  "
                << QStringLiteral("%1").arg(fixed(row.cycle.cpuSeconds, 3), 5) << "  "
                << QStringLiteral("%1").arg(
                       fixed(row.cycle.cpuSeconds / std::max(row.replay.cpuSeconds, 1e-6), 2), 12)
                << "  " << QStringLiteral("%1").arg(fixed(row.replay.systemSeconds, 3), 22) << "  "
                << QStringLiteral("%1").arg(fixed(row.cycle.systemSeconds, 3), 5) << Qt::endl;
            rows.push_back(row);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "replay_bench: %s\n", error.what());
        return 1;
    }

    out << "\nper uploaded day, ms   wall    SQL  HTTP wait   JSON  staging  painting  "
           "pauses  other    CPU  (statements, requests, log lines, paints per day)\n";
    for (const Row& row : rows) {
        const double days = row.days;
        const auto line = [&](const char* name, const Run& run, bool pausesPerLine) {
            const auto ms = [&](double seconds) {
                return QStringLiteral("%1").arg(fixed(seconds * 1000 / days, 2), 6);
            };
            const auto kind = [&](WorkKind k) {
                return static_cast<double>(run.work.nanoseconds(k)) / 1e9;
            };
            const double pauses =
                pausesPerLine ? static_cast<double>(run.logLines) * LogLinePauseSeconds : 0;
            double other = run.seconds - pauses;
            for (WorkKind k : {WorkKind::SQL, WorkKind::HTTPWait, WorkKind::JSON,
                               WorkKind::StagingTables, WorkKind::Painting})
                other -= kind(k);
            out << QStringLiteral("%1 %2").arg(row.days, 4).arg(QLatin1String(name), -6) << "  "
                << ms(run.seconds) << " " << ms(kind(WorkKind::SQL)) << "     "
                << ms(kind(WorkKind::HTTPWait)) << " " << ms(kind(WorkKind::JSON)) << "   "
                << ms(kind(WorkKind::StagingTables)) << "    " << ms(kind(WorkKind::Painting))
                << "  " << ms(pauses) << " " << ms(other) << " " << ms(run.cpuSeconds) << "  ("
                << fixed(static_cast<double>(run.work.entries(WorkKind::SQL)) / days, 1) << ", "
                << fixed(static_cast<double>(run.work.entries(WorkKind::HTTPWait)) / days, 1)
                << ", " << fixed(static_cast<double>(run.logLines) / days, 1) << ", "
                << fixed(static_cast<double>(run.paints) / days, 1) << ")\n";
        };
        line("replay", row.replay, false);
        line("cycle", row.cycle, false);
        line("tick", row.tick, true);
        line("paused", row.paused, true);
    }
    out << "\ntrace: statements and requests per run: ";
    for (const Row& row : rows)
        out << row.days << " days " << row.statements << " + " << row.requests << "; ";
    out << "\nerrors: " << errors << '\n';
    return errors == 0 ? 0 : 1;
}
