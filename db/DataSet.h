#pragma once

#include "Field.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// A position a dataset can return to while its record still exists.
struct TBookmark {
    qint64 RecordId = -1;
    bool isSet() const { return RecordId >= 0; }
};

// A dataset held in memory: an ordered field list and records in insertion order, a
// cursor, bookmarks, and append/edit/post/cancel/delete. Database-backed datasets derive
// from it and fill or write through its records in the hooks below.
class TDataSet {
public:
    // The records a dataset works on. Datasets over one table of the in-memory database
    // share a store, so a post reaches every one of them at once, without a copy.
    struct RecordStore;
    static std::shared_ptr<RecordStore> createRecordStore();

    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    // Structure; changed only while the dataset is closed.
    TField& addField(const TFieldDef& def);
    void setFieldDefs(const std::vector<TFieldDef>& defs);
    std::vector<TFieldDef> fieldDefs() const;
    void clearFields();
    int fieldCount() const { return static_cast<int>(FFields.size()); }
    TField& field(int index) const;
    TField* findField(const QString& name) const;   // exact name, letter case ignored
    TField& fieldByName(const QString& name) const; // EDatabaseError when missing

    void open();
    void close();
    bool active() const { return FState != TDataSetState::dsInactive; }
    TDataSetState state() const { return FState; }

    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return FEof; }
    bool bof() const { return FBof; }
    bool isEmpty() const { return recordCount() == 0; }
    bool hasCurrentRecord() const;
    int recordCount() const;
    int recNo() const { return FCurrent + 1; } // 1-based; 0 when there is none

    TBookmark getBookmark() const;
    bool bookmarkValid(const TBookmark& bookmark) const;
    void gotoBookmark(const TBookmark& bookmark);
    void freeBookmark(TBookmark& bookmark) const;

    void append();
    void edit();
    void post();
    void cancel();
    void remove(); // deletes the current record

    // Moves to the first record whose named fields equal the values; returns whether one
    // was found. Dates, times and numbers compare as values, texts exactly (letter case
    // counts), other values by their text.
    bool locate(const QStringList& fieldNames, const QVariantList& values);
    // Removes every record (the dataset stays open).
    void emptyTable();

    // A stored value by record position (0-based) without moving the cursor, for views.
    const FieldValue& recordValue(int recordIndex, int fieldIndex) const;

    // Field storage for TField. A browsed record's value is read in line: fields are read
    // far more often than anything else is done with a dataset.
    const FieldValue& valueAt(int fieldIndex) const;
    void setValueAt(int fieldIndex, FieldValue value);
    // The nested dataset of an ftDataSet field for the current record (the record being
    // inserted in insert state); created when `create` is set, else nullptr until then.
    TDataSet* nestedAt(int fieldIndex, bool create);

protected:
    // Nested datasets of a record, by field index; empty until one is created.
    using NestedDataSets = std::vector<std::unique_ptr<TDataSet>>;

    struct Record {
        qint64 Id = 0;
        std::vector<FieldValue> Values;
        NestedDataSets Nested = {};
    };

    // Called by open() to fill the records; the in-memory dataset keeps what it holds.
    virtual void doOpen() {}
    virtual void doClose() {}
    // Called before a record is stored or removed; a write-through dataset writes it out
    // here and may raise, which leaves the dataset as it was.
    virtual void doBeforePost(bool /*inserting*/, const std::vector<FieldValue>& /*oldValues*/,
                              const std::vector<FieldValue>& /*newValues*/) {}
    virtual void doBeforeDelete(const std::vector<FieldValue>& /*values*/) {}
    void replaceRecords(std::vector<std::vector<FieldValue>> rows);
    // Works on the shared store from now on (while closed, after the fields are set), or
    // on a store of its own again, empty.
    void shareRecords(std::shared_ptr<RecordStore> store);
    void ownRecords();
    void requireActive() const;
    // Which records the dataset holds and how often they changed: equal stamps mean the very
    // same records.
    std::pair<const RecordStore*, quint64> recordsStamp() const;

private:
    // Where each text of one field first occurs, for a locate on that field alone: a table
    // searched by its text key again and again (a staff table, shift after shift) finds a
    // record at once. Made at the second such locate on unchanged records, and good while
    // they stay the very same.
    struct TextLookup {
        std::weak_ptr<const RecordStore> Store;
        quint64 Version = 0;
        size_t Field = 0;
        enum class Stage { Searched, Built, Unusable };
        Stage State = Stage::Searched;
        QHash<QString, int> FirstRecord;
    };

    // The index of the first record whose field `field` holds `text`, or -1; nullopt where
    // the lookup does not serve (the first such search, or records that are not all texts
    // there), so the caller searches record by record.
    std::optional<int> lookUpText(size_t field, const QString& text);
    int indexOfRecord(qint64 id) const;
    // valueAt beside a browsed record: the edit buffer while editing or inserting, else
    // null (closed, or no current record).
    const FieldValue& valueOutsideBrowsing(int fieldIndex) const;
    void requireEditing() const;
    void setCurrent(int index);

    std::vector<std::unique_ptr<TField>> FFields;
    // The fields before the last change of setFieldDefs, ready for a change back.
    std::vector<std::unique_ptr<TField>> FSpareFields;
    std::shared_ptr<RecordStore> FStore;
    TextLookup FTextLookup;
    std::vector<FieldValue> FEditBuffer;
    qint64 FEditedId = -1;         // the record being edited
    NestedDataSets FPendingNested; // those of the record being inserted
    TDataSetState FState = TDataSetState::dsInactive;
    int FCurrent = -1;
    bool FEof = true;
    bool FBof = true;
};

struct TDataSet::RecordStore {
    std::vector<Record> Records;
    qint64 NextId = 1;   // ids grow along the record list
    quint64 Version = 0; // counts the changes to the records
};

inline const FieldValue& TDataSet::valueAt(int fieldIndex) const {
    if (FState == TDataSetState::dsBrowse && FCurrent >= 0 &&
        static_cast<size_t>(FCurrent) < FStore->Records.size())
        return FStore->Records[static_cast<size_t>(FCurrent)]
            .Values[static_cast<size_t>(fieldIndex)];
    return valueOutsideBrowsing(fieldIndex);
}
