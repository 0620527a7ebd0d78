#pragma once
// One column of a dataset, bound to whatever record the dataset has current.
//
// Reading goes to the dataset's active record: the edit buffer while the
// dataset is in edit or insert state, else the current row; a dataset with
// no current row reads as null. Writing goes through the dataset, which
// checks its state, stores the value in the edit buffer and tells every data
// link that the field changed (RecordChanged(Field)).
//
// Values convert between the field's type and the type asked for; a value
// that does not convert raises EConvertError naming the field. Null reads
// as "", 0, False or 0.0. String fields with a size cut longer values to it.
#include "platform/data/TFieldDef.h"
#include "platform/text/TDateTime.h"

#include <QString>

class TDataSet;

class TField {
public:
    TField(TDataSet* ADataSet, const TFieldDef& def, int index);

    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    const QString& FieldName() const { return def_.Name; }
    TFieldType DataType() const { return def_.DataType; }
    // Characters a string field holds (0: unbounded).
    int Size() const { return def_.Size; }
    int Index() const { return index_; }
    TDataSet* DataSet() const { return dataSet_; }

    bool IsNull() const;
    void Clear();

    QString AsString() const;
    void SetAsString(const QString& value);
    int AsInteger() const;
    void SetAsInteger(int value);
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime value);
    double AsFloat() const;
    void SetAsFloat(double value);
    // The text a grid or an editor shows: AsString.
    QString DisplayText() const { return AsString(); }
    // The same text for the record at RecordIndex (0-based) in the
    // dataset's view, without moving the cursor.
    QString DisplayTextAt(int RecordIndex) const;

    // The stored value as it is, and storing one of the field's own type.
    const TFieldValue& Value() const;
    void SetValue(const TFieldValue& value);

private:
    QString TextOf(const TFieldValue& v) const;
    [[noreturn]] void ConvertError(const QString& what) const;
    QString CutToSize(const QString& text) const;
    qint64 ParseInteger(const QString& text) const;
    bool ParseBoolean(const QString& text) const;
    double ParseFloat(const QString& text) const;
    TDateTime ParseDateTime(const QString& text) const;
    void Store(TFieldValue value);

    TDataSet* dataSet_;
    TFieldDef def_;
    int index_;
};
