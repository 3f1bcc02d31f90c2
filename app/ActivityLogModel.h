#pragma once

#include <QAbstractTableModel>

class TDataSet;

// Shows the activity log table (fields Time and Message) in a grid, oldest row first.
// The window announces each insertion and trimmed row so views update row by row.
class ActivityLogModel : public QAbstractTableModel {
public:
    explicit ActivityLogModel(const TDataSet& log, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void beginAppend();
    void endAppend();
    void beginTrimFirst();
    void endTrimFirst();

    // The grid's time format: "m-d-yyyy  h:nn ampm", in a translation the locale's short forms.
    static QString formatTime(double nTime);

private:
    const TDataSet& FLog;
};
