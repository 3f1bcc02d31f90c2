#include "NumberText.h"

#include "Exception.h"
#include "FormatSettings.h"

#include <QRegularExpression>

double parseDecimal(const QString& text, QChar decimalSeparator) {
    QString normal = text.trimmed();
    if (decimalSeparator != QLatin1Char('.')) {
        if (normal.contains(QLatin1Char('.')))
            normal.clear();
        normal.replace(decimalSeparator, QLatin1Char('.'));
    }
    bool ok = false;
    const double value = normal.toDouble(&ok);
    if (!ok || normal.isEmpty())
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

double parseRegionalDecimal(const QString& text) {
    return parseDecimal(text, FormatSettings().DecimalSeparator);
}

QString formatRegionalDecimal(double value) {
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
    return text;
}

qint64 parseInteger(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    qint64 value = 0;
    if (t.startsWith(QLatin1Char('$')))
        value = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toLongLong(&ok, 16);
    else
        value = t.toLongLong(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

std::optional<double> parseJSONNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral(R"(^-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?$)"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    // QString::toDouble reads the C locale's form whatever the regional settings.
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<qint32> parseJSONInteger(const QString& text) {
    static const QRegularExpression integer(QStringLiteral(R"(^-?(?:0|[1-9]\d*)$)"));
    if (!integer.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint32 value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<qint64> parseDatabaseNumeric(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    const QString whole = m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2);
    const QString fraction = m.captured(3);
    if (whole.size() > 14)
        return std::nullopt;
    qint64 units = whole.toLongLong() * 10000 + fraction.left(4).leftJustified(4, '0').toLongLong();
    const QString rest = fraction.mid(4);
    if (!rest.isEmpty()) {
        const int first = rest.at(0).digitValue();
        const bool beyondHalf = rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
        if (first > 5 || (first == 5 && (beyondHalf || units % 2 != 0)))
            ++units;
    }
    return m.captured(1) == QLatin1String("-") ? -units : units;
}
