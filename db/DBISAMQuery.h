#pragma once

#include "DBISAMDataSet.h"

#include <QStringList>

// An SQL query whose result is the dataset's records, with typed fields.
class TDBISAMQuery : public TDBISAMDataSet {
public:
    TDBISAMQuery();
    ~TDBISAMQuery() override;

    // The statement as a list of lines, sent joined by carriage return and line feed.
    const QStringList& SQL() const { return FSQL; }
    // Replacing the text closes the query.
    void setSQL(const QStringList& lines);

protected:
    void doOpen() override;
    void doClose() override;

private:
    QStringList FSQL;
};
