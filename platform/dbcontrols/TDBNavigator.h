#pragma once
// A row of buttons that move through a dataset and edit it: first, prior,
// next, last, insert, delete, edit, post, cancel, refresh.
//
// Call flow. A click (or BtnClick) fires BeforeAction, carries out the
// action on the data source's dataset and fires OnClick. Delete asks first
// (MessageDlg, so a program or a test can answer) when ConfirmDelete is on.
// A failure of the action (a post the table refuses) is shown in a message
// box and changes nothing else. The buttons follow the dataset through a
// data link: moving is possible where there is a record to move to, Edit
// while browsing, Post and Cancel while editing or inserting, Insert and
// Delete when the dataset can be modified (Delete when it has a record),
// Refresh while browsing.
#include "platform/controls/TEnumSet.h"
#include "platform/core/TComponent.h"
#include "platform/core/TObject.h"
#include "platform/dbcontrols/TDataLinkHooks.h"

#include <QWidget>
#include <array>
#include <functional>

class QToolButton;
class TDataSource;

enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
using TButtonSet = TEnumSet<TNavigateBtn>;
constexpr int NavigateBtnCount = nbRefresh + 1;

using TNavClickEvent = std::function<void(TObject* Sender, TNavigateBtn Button)>;

class TDBNavigator : public QWidget, public TComponent {
public:
    explicit TDBNavigator(TComponent* AOwner = nullptr, QWidget* AParent = nullptr);
    ~TDBNavigator() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* value);

    // The buttons shown (all by default); hidden ones leave no gap.
    TButtonSet VisibleButtons() const { return visibleButtons_; }
    void SetVisibleButtons(TButtonSet value);
    // Delete asks "Delete record?" first (on by default).
    bool ConfirmDelete() const { return confirmDelete_; }
    void SetConfirmDelete(bool value) { confirmDelete_ = value; }

    // Does what a click on the button does, enabled or not: the dataset
    // decides what it allows. Raises what the dataset raises.
    void BtnClick(TNavigateBtn Index);
    // The button itself, for layout and tests.
    QToolButton* Button(TNavigateBtn Index) const { return buttons_[static_cast<size_t>(Index)]; }

    TNavClickEvent BeforeAction;
    TNavClickEvent OnClick;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void UpdateButtons();
    void LayoutButtons();

    TDataLinkHooks link_;
    std::array<QToolButton*, NavigateBtnCount> buttons_{};
    TButtonSet visibleButtons_;
    bool confirmDelete_ = true;
};
