/*
 * Implements the bracket around one source operation. The finished_ flag is what tells the
 * destructor whether Finish or FinishInPlace completed; when neither did, it runs the error
 * clean-up.
 */
#include "dezevorar/TSourceDataScope.h"

#include "dezevorar/TItemSource.h"
#include "platform/data/TDataSet.h"

TSourceDataScope::TSourceDataScope(TItemSource& Source, TDataSet& DataSet)
    : source_(Source)
    , dataSet_(DataSet)
{
    source_.BeginUpdate();
}

TSourceDataScope::~TSourceDataScope()
{
    // finished_ is set only as the last step of Finish or FinishInPlace, so a raise inside Finish
    // still leads here.
    if (!finished_)
        CleanUpAfterError();
    source_.EndUpdate();
}

void TSourceDataScope::DisableControls()
{
    dataSet_.DisableControls();
    controlsDisabled_ = true;
}

void TSourceDataScope::KeepBookmark()
{
    bookmark_ = dataSet_.GetBookmark();
}

void TSourceDataScope::Finish()
{
    // When going back raises, the destructor still enables the controls
    // and lowers the counter.
    dataSet_.GotoBookmark(bookmark_);
    // The flag is cleared before enabling, so a raise in EnableControls does not make the clean-up
    // enable the controls a second time.
    if (controlsDisabled_) {
        controlsDisabled_ = false;
        dataSet_.EnableControls();
    }
    dataSet_.FreeBookmark(bookmark_);
    finished_ = true;
}

void TSourceDataScope::FinishInPlace()
{
    if (controlsDisabled_) {
        controlsDisabled_ = false;
        dataSet_.EnableControls();
    }
    dataSet_.FreeBookmark(bookmark_);
    finished_ = true;
}

void TSourceDataScope::CleanUpAfterError() noexcept
{
    try {
        // Each clean-up step has its own try block, so one failing step does not stop the later
        // ones.
        if (editing_ && (dataSet_.State() == dsEdit || dataSet_.State() == dsInsert))
            dataSet_.Cancel();
    } catch (...) {
    }
    try {
        if (dataSet_.BookmarkValid(bookmark_))
            dataSet_.GotoBookmark(bookmark_);
    } catch (...) {
    }
    try {
        if (controlsDisabled_) {
            controlsDisabled_ = false;
            dataSet_.EnableControls();
        }
    } catch (...) {
    }
    dataSet_.FreeBookmark(bookmark_);
}
