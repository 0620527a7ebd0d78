/*
 * Holds the data link that binds the source to a data source; the data source and dataset are
 * always read back from the link, and stepping the span fires OnChangeQuery after the base step.
 */
#include "dezevorar/TDBItemSource.h"

#include "dezevorar/TDEZevorarDataLink.h"
#include "platform/data/TDataSource.h"

TDBItemSource::TDBItemSource(TComponent* AOwner)
    : TItemSource(AOwner)
    , dataLink_(std::make_unique<TDEZevorarDataLink>(this))
{
}

TDBItemSource::~TDBItemSource()
{
    // The link leaves its data source without calling back into this
    // half-destroyed source.
    dataLink_.reset();
}

TDataSource* TDBItemSource::DataSource() const
{
    return dataLink_->DataSource();
}

void TDBItemSource::SetDataSource(TDataSource* Value)
{
    // Passing the data source already held is skipped, so the link is not asked to attach to it
    // again.
    if (Value != dataLink_->DataSource())
        dataLink_->SetDataSource(Value);
}

TDataSet* TDBItemSource::DataSet() const
{
    return dataLink_->DataSet();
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
