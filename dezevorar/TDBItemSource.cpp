#include "dezevorar/TDBItemSource.h"

#include "dezevorar/TDEZevorarDataLink.h"
#include "platform/data/TDataSource.h"

TDBItemSource::TDBItemSource(TComponent* AOwner)
    : TItemSource(AOwner)
    , FDataLink(std::make_unique<TDEZevorarDataLink>(this))
{
}

TDBItemSource::~TDBItemSource()
{
    // The link leaves its data source without calling back into this
    // half-destroyed source.
    FDataLink.reset();
}

TDataSource* TDBItemSource::DataSource() const
{
    return FDataLink->DataSource();
}

void TDBItemSource::SetDataSource(TDataSource* Value)
{
    if (Value != FDataLink->DataSource())
        FDataLink->SetDataSource(Value);
}

TDataSet* TDBItemSource::DataSet() const
{
    return FDataLink->DataSet();
}

void TDBItemSource::GoNext()
{
    TItemSource::GoNext();
    fire(OnChangeQuery, this);
}

void TDBItemSource::GoPrev()
{
    TItemSource::GoPrev();
    fire(OnChangeQuery, this);
}
