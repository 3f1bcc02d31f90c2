/*
 * Presents a log table to Qt views as two read-only columns, time and message. The model copies no
 * records and reads the referenced table on every request, so the table must outlive it. Whoever
 * changes the table brackets each added or removed row with the matching begin and end calls.
 */
#include "ActivityLogModel.h"

#include "DataSet.h"
#include "ProgramLanguage.h"

#include <QCoreApplication>

ActivityLogModel::ActivityLogModel(const TDataSet& log, QObject* parent)
    : QAbstractTableModel(parent), FLog(log) {}

// A valid parent is a cell, and the cells of a table have no children.
int ActivityLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FLog.recordCount();
}

int ActivityLogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QString ActivityLogModel::formatTime(double nTime) {
    const QDateTime when = toQDateTime(nTime);
    return ProgramLanguage::dateText(when.date()) + QStringLiteral("  ") +
           ProgramLanguage::timeText(when.time());
}

QVariant ActivityLogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const FieldValue& value = FLog.recordValue(index.row(), index.column());
    if (index.column() == 0) {
        const double* time = std::get_if<double>(&value);
        return time ? formatTime(*time) : QString();
    }
    const QString* text = std::get_if<QString>(&value);
    return text ? *text : QString();
}

QVariant ActivityLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QCoreApplication::translate("ActivityLogModel", "Time")
                        : QCoreApplication::translate("ActivityLogModel", "Message");
}

// Call it before the record is added: the count is then the new row's index, so with 5 records row
// 5 is announced.
void ActivityLogModel::beginAppend() {
    const int row = FLog.recordCount();
    beginInsertRows({}, row, row);
}

void ActivityLogModel::endAppend() {
    endInsertRows();
}

// Likewise called before the removal, while the oldest record is still row 0.
void ActivityLogModel::beginTrimFirst() {
    beginRemoveRows({}, 0, 0);
}

void ActivityLogModel::endTrimFirst() {
    endRemoveRows();
}
