#pragma once
// Brackets the dataset calls of one item-source operation.
//
// The constructor raises the source's update counter, so that the
// notifications caused by the operation's own calls are dropped by its
// link. DisableControls and KeepBookmark record what the operation did to
// the dataset; Finish undoes it on the normal way out (back to the
// bookmark, controls enabled), letting its errors through. The destructor
// always lowers the counter; when the operation raised before Finish, it
// also cancels an edit the operation started, returns to the bookmark when
// its record still exists and enables the controls again, swallowing
// errors of that clean-up so that the original error reaches the user.
class TDataSet;
class TItemSource;

#include "platform/data/TBookmark.h"

class TSourceDataScope {
public:
    TSourceDataScope(TItemSource& Source, TDataSet& DataSet);
    ~TSourceDataScope();

    TSourceDataScope(const TSourceDataScope&) = delete;
    TSourceDataScope& operator=(const TSourceDataScope&) = delete;

    void DisableControls();
    void KeepBookmark();
    // The operation is about to put the dataset into edit or insert state.
    void StartingEdit() { editing_ = true; }
    // The operation's edit was posted.
    void EditPosted() { editing_ = false; }
    // GotoBookmark, EnableControls, FreeBookmark, in that order.
    void Finish();
    // The normal way out for an operation that leaves the cursor where its
    // own calls put it (or where it was, when they found nothing).
    void FinishInPlace();

private:
    void CleanUpAfterError() noexcept;

    TItemSource& source_;
    TDataSet& dataSet_;
    TBookmark bookmark_;
    bool controlsDisabled_ = false;
    bool editing_ = false;
    bool finished_ = false;
};
