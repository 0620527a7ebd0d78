#pragma once
// A data link that hands every notification to a std::function, so that a
// control can follow its dataset without deriving a link class of its own.
// The hooks are called exactly as TDataLink's virtual operations would be
// (see TDataLink.h); an unassigned hook falls back to the default chain
// (DataSetScrolled and LayoutChanged to DataSetChanged, DataSetChanged to
// RecordChanged(nullptr)).
#include "platform/data/TDataLink.h"

#include <functional>

class TDataLinkHooks : public TDataLink {
public:
    std::function<void()> OnActiveChanged;
    std::function<void()> OnEditingChanged;
    std::function<void()> OnDataSetChanged;
    std::function<void(int Distance)> OnDataSetScrolled;
    std::function<void()> OnLayoutChanged;
    std::function<void(TField* Field)> OnRecordChanged;
    std::function<void()> OnUpdateData;

protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int Distance) override;
    void LayoutChanged() override;
    void RecordChanged(TField* Field) override;
    void UpdateData() override;
};
