#pragma once
// A borderless multi-line plain-text editor laid over a cell or an item to
// edit its text in place.
//
// The control reports; its owner decides. Escape, a double click, focus
// loss and text changes are passed to the On... hooks and nothing else
// happens on them here (the owner restores the text on Escape, writes it
// back on exit, and so on). Enter inserts a new line like any other key.
//
// Any hook may free the memo: the control touches nothing of itself after
// a hook that deleted it. An exception raised by a hook is reported to the
// user (ExceptionGuard.h) and never reaches Qt.
#include "platform/controls/Controls.h"
#include "platform/core/Events.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TRect.h"

#include <QPlainTextEdit>
#include <QStringList>

class TInplaceMemo : public QPlainTextEdit {
public:
    explicit TInplaceMemo(QWidget* AParent = nullptr);
    ~TInplaceMemo() override;

    // The text as lines ("\n", "\r\n" and "\r" all end a line) or as one
    // string with "\n" between the lines. Setting either clears Modified
    // and the undo history.
    QStringList Lines() const;
    void SetLines(const QStringList& value);
    QString Text() const;
    void SetText(const QString& value);

    // True when the user changed the text since the last SetText/SetLines
    // (or ClearModified).
    bool Modified() const;
    void ClearModified();

    // The index (from 0, in Text()) of the character under a point in the
    // memo's own coordinates: a point right of a line's end answers the
    // line's end, a point below the last line the character at its x on the
    // last line. -1 for a point outside the memo.
    int CharAtPoint(TPoint P) const;

    // The selection as a start index and a length in Text(); the caret
    // sits at the end of it. Out-of-range values are clamped.
    int SelStart() const;
    void SetSelStart(int value);
    int SelLength() const;
    void SetSelLength(int value);
    void SelectAll() { selectAll(); }

    // Scroll bars shown: a horizontal one turns word wrapping off, since a
    // wrapped text has nothing to scroll sideways.
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);

    TColor Color() const { return color_; }
    void SetColor(TColor value);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& value);

    TNotifyEvent OnEscape;
    TNotifyEvent OnDblClick;
    // The memo lost the focus (other than to its own context menu).
    TNotifyEvent OnExit;
    // The text changed, by the user or by a setter. It is reported once the
    // memo has finished handling the change, so that the hook may free it.
    TNotifyEvent OnChange;

protected:
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    // Calls a hook; false when the hook freed the memo.
    bool Fire(const TNotifyEvent& hook);
    // Runs Qt's handling of an event, reporting a text change after it.
    template <class F>
    bool Handling(F&& handle);
    void TextChanged();
    void FlushChange();

    TScrollStyle scrollBars_ = ssNone;
    TColor color_ = clWindow;
    TFont font_;
    int handling_ = 0;
    bool changePending_ = false;
};
