#pragma once
// The shape of one column of a dataset and the value a record holds in it.
//
// A record is a vector of TFieldValue, one per field in field order. A value
// is null (std::monostate) or holds the representation of its field type:
// ftString a QString, ftInteger a qint64, ftBoolean a bool, ftFloat and
// ftDateTime a double (a TDateTime for the latter).
#include <QString>
#include <QtGlobal>

#include <variant>
#include <vector>

enum TFieldType { ftUnknown, ftString, ftInteger, ftBoolean, ftFloat, ftDateTime };

using TFieldValue = std::variant<std::monostate, qint64, double, bool, QString>;
using TRecordValues = std::vector<TFieldValue>;

struct TFieldDef {
    QString Name;
    TFieldType DataType = ftUnknown;
    // Characters a string field holds; 0 means unbounded. Unused by other types.
    int Size = 0;
};

using TFieldDefs = std::vector<TFieldDef>;

// The readable name of a field type, for error messages.
QString FieldTypeName(TFieldType type);
