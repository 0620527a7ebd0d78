/*
 * Owns a dataset's TField objects in column order and finds them by position or by name, ignoring
 * letter case.
 */
#include "platform/data/TFields.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TDataSet.h"

TField* TFields::Fields(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return fields_[static_cast<size_t>(Index)].get();
}

TField* TFields::FindField(const QString& FieldName) const
{
    for (const auto& f : fields_)
        if (f->FieldName().compare(FieldName, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField* TFields::FieldByName(const QString& FieldName) const
{
    if (TField* f = FindField(FieldName))
        return f;
    const QString owner = dataSet_ && !dataSet_->Name().isEmpty() ? dataSet_->Name() : QStringLiteral("dataset");
    throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(owner, FieldName));
}

void TFields::Add(const TFieldDef& def)
{
    // Count() taken before the push is the new field's 0-based column.
    fields_.push_back(std::make_unique<TField>(dataSet_, def, Count()));
}
