#pragma once
// A borderless rich-text editor laid over an item to edit its RTF text in
// place. Text is loaded and saved through our own RTF reader and writer
// (platform/richtext), never through Qt's HTML.
//
// The text and the clipboard are untrusted: pasting or dropping takes only
// the plain text of what is offered (never HTML or images), and the
// document never loads a resource, so pasted markup cannot make Qt read a
// local file or reach the network.
//
// Like the inplace memo it reports and its owner decides: Escape, focus
// loss and selection changes go to the On... hooks, any of which may free
// the editor.
#include "platform/core/Events.h"
#include "platform/graphics/TColor.h"

#include <QTextEdit>

class TInplaceRichEdit : public QTextEdit {
public:
    explicit TInplaceRichEdit(QWidget* AParent = nullptr);
    ~TInplaceRichEdit() override;

    // Replaces the content: RTF when the text opens an RTF document, else
    // plain text; an empty text clears. The caret goes to the start;
    // Modified and the undo history are cleared.
    void LoadRtf(const QString& Text);
    // The content as RTF. Saving text that was loaded unchanged may still
    // differ from it (the writer's own form): callers keep the original
    // text when Modified() is false.
    QString SaveRtf() const;

    // True when the user changed the content since the last LoadRtf.
    bool Modified() const;

    TColor Color() const { return color_; }
    void SetColor(TColor value);

    TNotifyEvent OnEscape;
    TNotifyEvent OnExit;
    // The caret or the selection moved, reported once Qt is done with the
    // event that moved it.
    TNotifyEvent OnSelectionChange;

    // Never loads anything: see above. Qt calls it for every resource the
    // document refers to.
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool Fire(const TNotifyEvent& hook);
    template <class F>
    bool Handling(F&& handle);
    void SelectionMoved();
    void FlushSelection();

    TColor color_ = clWindow;
    int handling_ = 0;
    bool selectionPending_ = false;
    int lastAnchor_ = 0;
    int lastPosition_ = 0;
};
