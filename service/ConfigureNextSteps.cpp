/*
 * Builds the closing advice for a settings save and finds out where an uploader runs.
 * runningUploaderWhere() asks the single instance for its status, and its answer can go straight
 * into configureNextSteps() as `runningWhere`, which picks the lines to print.
 */
#include "ConfigureNextSteps.h"

#include "SingleInstance.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

QStringList configureNextSteps(const std::optional<QString>& runningWhere, bool serverChanged) {
    const QString check = QCoreApplication::translate(
        "ConfigureNextSteps", "Check the settings with: halvane-dashboard-uploader --check");
    if (!runningWhere)
        return {QCoreApplication::translate("ConfigureNextSteps", "Next steps:"),
                QStringLiteral("  ") + check,
                QStringLiteral("  ") +
                    QCoreApplication::translate(
                        "ConfigureNextSteps",
                        "Start the uploads as a service with: systemctl --user enable --now "
                        "halvane-dashboard-uploader.service"),
                QStringLiteral("  ") +
                    QCoreApplication::translate(
                        "ConfigureNextSteps",
                        "(or open the window, Halvane Dashboard Uploader, and press Start)")};
    QStringList lines{QCoreApplication::translate(
        "ConfigureNextSteps", "A running uploader takes the new settings at the start of its next "
                              "upload cycle.")};
    // The connection hint depends on both facts: "service" with a changed server gives the
    // systemctl line, while other text with a changed server gives the Stop and Start line. With
    // an unchanged server neither is added, so the result is two lines.
    if (*runningWhere == QLatin1String("service") && serverChanged)
        lines << QCoreApplication::translate(
            "ConfigureNextSteps",
            "The service keeps its connection to the point-of-sale server: restart it "
            "to use the new one, with: systemctl --user restart "
            "halvane-dashboard-uploader.service");
    else if (serverChanged)
        lines << QCoreApplication::translate(
            "ConfigureNextSteps",
            "The window keeps its connection to the point-of-sale server: press Stop, "
            "then Start, to use the new one.");
    lines << check;
    return lines;
}

std::optional<QString> runningUploaderWhere() {
    SingleInstance instance;
    const std::optional<QByteArray> answer = instance.askStatus();
    if (!answer)
        return std::nullopt;
    // Bytes that are not a JSON object parse to an empty object, so an unreadable answer counts as
    // no uploader. A report without "where" still counts as a running one and returns an empty
    // string, not nullopt.
    const QJsonObject report = QJsonDocument::fromJson(*answer).object();
    if (report.isEmpty())
        return std::nullopt;
    return report.value(QStringLiteral("where")).toString();
}
