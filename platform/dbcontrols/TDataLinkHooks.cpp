/*
 * Hands each TDataLink notification to its hook. Without a hook, ActiveChanged, EditingChanged,
 * RecordChanged and UpdateData do nothing, while DataSetChanged, DataSetScrolled and LayoutChanged
 * fall back to the base class.
 */
#include "platform/dbcontrols/TDataLinkHooks.h"

void TDataLinkHooks::ActiveChanged()
{
    if (OnActiveChanged)
        OnActiveChanged();
}

void TDataLinkHooks::EditingChanged()
{
    if (OnEditingChanged)
        OnEditingChanged();
}

void TDataLinkHooks::DataSetChanged()
{
    // An assigned hook replaces the base behaviour entirely, so the base's RecordChanged(nullptr)
    // step does not run then.
    if (OnDataSetChanged)
        OnDataSetChanged();
    else
        TDataLink::DataSetChanged();
}

void TDataLinkHooks::DataSetScrolled(int Distance)
{
    if (OnDataSetScrolled)
        OnDataSetScrolled(Distance);
    else
        TDataLink::DataSetScrolled(Distance);
}

void TDataLinkHooks::LayoutChanged()
{
    if (OnLayoutChanged)
        OnLayoutChanged();
    else
        TDataLink::LayoutChanged();
}

void TDataLinkHooks::RecordChanged(TField* Field)
{
    if (OnRecordChanged)
        OnRecordChanged(Field);
}

void TDataLinkHooks::UpdateData()
{
    if (OnUpdateData)
        OnUpdateData();
}
