/*
 * Turns the JSON text of a dashboard answer into the program's numbers, amounts, dates and names.
 * ParseAnswerObject yields the object, and the JSONMemberAs functions then pick members from it by
 * name, through memberText. A missing member throws EConvertError, which carries a technical
 * message and a cause worded for a person, while a number that cannot be parsed becomes 0.
 * ReadCompanyNames reports an unusable answer as nullopt instead of throwing.
 */
#include "DashboardAnswers.h"

#include "CauseText.h"
#include "Exception.h"
#include "NumberText.h"
#include "TextForPerson.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace {

// How much of an answer that is not understood a person is shown.
constexpr qsizetype MaxAnswerStartChars = 80;

// Returns the member as JSON text, not as its plain value: a string keeps its quotes and a null
// becomes the four letters null. Callers have to parse or strip that text themselves.
QString memberText(const nlohmann::ordered_json& object, const char* name) {
    if (!object.is_object())
        throw EConvertError(
            QCoreApplication::translate("DashboardAnswers", "The answer is not a JSON object."),
            CauseText::answerNotJson(
                textForPerson(QString::fromStdString(object.dump()), MaxAnswerStartChars)));
    const auto member = object.find(name);
    if (member == object.end())
        throw EConvertError(
            QCoreApplication::translate("DashboardAnswers", "The answer has no member \"%1\".")
                .arg(QString::fromUtf8(name)),
            CauseText::answerLacks(QString::fromUtf8(name)));
    return QString::fromStdString(member->dump());
}

// A date alone names that calendar day wherever the reader is; a date with a time is a moment
// (UTC unless a zone is given) that the reader sees in its local time.
TDateTime parseXmlSchemaDateTime(const QString& text) {
    // The groups are 1 to 3 for the date, 4 to 6 for the time, 7 for the fraction and 8 for the
    // zone. A zone may also follow a date alone; it is accepted and then ignored.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:T(\d{2}):(\d{2}):(\d{2})(?:\.(\d+))?)?)"
                       R"((Z|[+-]\d{2}:\d{2})?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    const auto fail = [&] {
        return EConvertError(QStringLiteral("\"%1\" is not a valid date and time.").arg(text));
    };
    if (!match.hasMatch())
        throw fail();
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
    QTime time(0, 0);
    if (match.hasCaptured(4)) {
        // Padding and cutting give exactly three digits: "5" becomes 500 ms, "1239" is cut to 123
        // ms, and no fraction gives 0.
        const int msec = (match.captured(7) + QStringLiteral("000")).left(3).toInt();
        time = QTime(match.captured(4).toInt(), match.captured(5).toInt(),
                     match.captured(6).toInt(), msec);
    }
    // The pattern checks only the digits' layout, so 2026-02-30 or 25:00:00 gets this far and is
    // turned down here.
    if (!date.isValid() || !time.isValid())
        throw fail();
    if (!match.hasCaptured(4))
        return fromQDate(date);
    const QString zone = match.captured(8);
    if (zone.isEmpty() || zone == QLatin1String("Z"))
        return fromQDateTime(QDateTime(date, time, QTimeZone::utc()).toLocalTime());
    // The sign applies to hours and minutes together: -05:30 gives -(5 * 3600 + 30 * 60) = -19800
    // seconds. With +02:00, 10:00 is the moment 08:00 UTC, which is then turned into local time.
    const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
    const int hours = zone.mid(1, 2).toInt();
    const int minutes = zone.mid(4, 2).toInt();
    if (hours > 14 || minutes > 59)
        throw fail();
    return fromQDateTime(
        QDateTime(date, time, QTimeZone(sign * (hours * 3600 + minutes * 60))).toLocalTime());
}

} // namespace

nlohmann::ordered_json ParseAnswerObject(const QString& sBody) {
    // With exceptions switched off, malformed text gives a discarded value that is not an object,
    // so it takes the same error path as valid JSON of another kind, such as [1].
    nlohmann::ordered_json document =
        nlohmann::ordered_json::parse(sBody.toStdString(), nullptr, false);
    if (!document.is_object())
        throw EConvertError(
            QCoreApplication::translate("DashboardAnswers", "The answer is not a JSON object."),
            CauseText::answerNotJson(textForPerson(sBody, MaxAnswerStartChars)));
    return document;
}

int JSONMemberAsInteger(const nlohmann::ordered_json& object, const char* name) {
    return parseJSONInteger(memberText(object, name)).value_or(0);
}

double JSONMemberAsFloat(const nlohmann::ordered_json& object, const char* name) {
    return parseJSONNumber(memberText(object, name)).value_or(0.0);
}

Currency JSONMemberAsAmount(const nlohmann::ordered_json& object, const char* name) {
    const double value = JSONMemberAsFloat(object, name);
    // Only the conversion is inside the try, so the error for a missing member passes through with
    // its own cause. An amount Currency rejects is reported with the member's name and its text.
    try {
        return Currency::fromDouble(value);
    } catch (const EConvertError& error) {
        throw EConvertError(error.message(),
                            CauseText::answerOutOfRange(
                                QString::fromUtf8(name),
                                textForPerson(memberText(object, name), MaxAnswerStartChars)));
    }
}

TDateTime JSONMemberAsDateTime(const nlohmann::ordered_json& object, const char* name) {
    // The quotes are those memberText leaves around a string. An empty string gives 0, whereas a
    // JSON null arrives as the text null and fails as a date.
    QString text = memberText(object, name);
    if (text.startsWith(QLatin1Char('"')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char('"')))
        text.chop(1);
    if (text.isEmpty())
        return 0;
    try {
        return parseXmlSchemaDateTime(text);
    } catch (const EConvertError& error) {
        throw EConvertError(error.message(),
                            CauseText::answerNotADate(QString::fromUtf8(name),
                                                      textForPerson(text, MaxAnswerStartChars)));
    }
}

std::optional<CompanyNames> ReadCompanyNames(const QString& sBody) {
    nlohmann::ordered_json names;
    try {
        names = ParseAnswerObject(sBody);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
    const auto company = names.find("company");
    const auto store = names.find("store");
    // The end checks come first because the iterators may be dereferenced only after them. The
    // type checks matter too, since get<std::string> throws on a value that is not a string. Empty
    // names are accepted.
    if (company == names.end() || store == names.end() || !company->is_string() ||
        !store->is_string())
        return std::nullopt;
    return CompanyNames{QString::fromStdString(company->get<std::string>()),
                        QString::fromStdString(store->get<std::string>())};
}
