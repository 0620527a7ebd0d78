#pragma once
// The fields of an open dataset, in column order. Names are looked up
// without regard to letter case; FieldByName raises EDatabaseError naming
// the field (and the dataset) when there is none.
#include "platform/data/TField.h"

#include <QString>
#include <memory>
#include <vector>

class TFields {
public:
    explicit TFields(TDataSet* ADataSet) : dataSet_(ADataSet) {}

    int Count() const { return static_cast<int>(fields_.size()); }
    // The field at Index, or nullptr for an index out of range.
    TField* Fields(int Index) const;
    TField* operator[](int Index) const { return Fields(Index); }
    TField* FindField(const QString& FieldName) const;
    TField* FieldByName(const QString& FieldName) const;
    TDataSet* DataSet() const { return dataSet_; }

    void Add(const TFieldDef& def);
    void Clear() { fields_.clear(); }

private:
    TDataSet* dataSet_;
    std::vector<std::unique_ptr<TField>> fields_;
};
