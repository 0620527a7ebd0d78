#include "platform/controls/TInplaceRichEdit.h"

#include "platform/controls/InplaceEditorLook.h"

#include "platform/controls/ExceptionGuard.h"
#include "platform/richtext/RichText.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTextDocument>

namespace {

// The editor's document: resources it refers to are never loaded, whatever
// put the reference there. QTextDocument falls back to reading local files
// itself when its editor answers nothing, so the editor's own
// loadResource alone would not be enough.
class TNoResourceDocument final : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

TInplaceRichEdit::TInplaceRichEdit(QWidget* AParent) : QTextEdit(AParent)
{
    setDocument(new TNoResourceDocument(this));
    setFrameStyle(QFrame::NoFrame);
    setAcceptRichText(false);
    setTabChangesFocus(true);
    SetColor(color_);
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { SelectionMoved(); });
    connect(this, &QTextEdit::selectionChanged, this, [this] { SelectionMoved(); });
}

TInplaceRichEdit::~TInplaceRichEdit()
{
    disconnect(this, &QTextEdit::cursorPositionChanged, this, nullptr);
    disconnect(this, &QTextEdit::selectionChanged, this, nullptr);
}

QVariant TInplaceRichEdit::loadResource(int, const QUrl&)
{
    return {};
}

bool TInplaceRichEdit::Fire(const TNotifyEvent& hook)
{
    return FireEditorHook(*this, hook);
}

// Qt reports cursor moves from inside its own editing code, which goes on
// using the editor afterwards; the report waits until Qt is done, so that
// the hook may free the editor.
template <class F>
bool TInplaceRichEdit::Handling(F&& handle)
{
    QPointer<QWidget> self(this);
    ++handling_;
    const bool result = handle();
    if (!self)
        return result;
    --handling_;
    FlushSelection();
    return result;
}

void TInplaceRichEdit::SelectionMoved()
{
    const QTextCursor c = textCursor();
    if (c.anchor() == lastAnchor_ && c.position() == lastPosition_)
        return;
    lastAnchor_ = c.anchor();
    lastPosition_ = c.position();
    selectionPending_ = true;
    FlushSelection();
}

void TInplaceRichEdit::FlushSelection()
{
    if (handling_ > 0 || !selectionPending_)
        return;
    selectionPending_ = false;
    Fire(OnSelectionChange);
}

bool TInplaceRichEdit::event(QEvent* e)
{
    return Handling([&] { return QTextEdit::event(e); });
}

bool TInplaceRichEdit::viewportEvent(QEvent* e)
{
    return Handling([&] { return QTextEdit::viewportEvent(e); });
}

// Content.

void TInplaceRichEdit::LoadRtf(const QString& Text)
{
    Handling([&] {
        if (Text.isEmpty())
            document()->clear();
        else
            ReadRtf(Text, *document());
        moveCursor(QTextCursor::Start);
        document()->clearUndoRedoStacks();
        document()->setModified(false);
        return true;
    });
}

QString TInplaceRichEdit::SaveRtf() const
{
    return WriteRtf(*document());
}

bool TInplaceRichEdit::Modified() const
{
    return document()->isModified();
}

void TInplaceRichEdit::SetColor(TColor value)
{
    color_ = value;
    SetEditorColor(*this, value);
}

// The clipboard and drops: plain text only.

bool TInplaceRichEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText();
}

void TInplaceRichEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText())
        textCursor().insertText(source->text());
}

// Keys and focus.

void TInplaceRichEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        Fire(OnEscape);
        return;
    }
    QTextEdit::keyPressEvent(e);
}

void TInplaceRichEdit::focusOutEvent(QFocusEvent* e)
{
    QPointer<QWidget> self(this);
    QTextEdit::focusOutEvent(e);
    // The editor's own context menu takes the focus for a moment.
    if (self && e->reason() != Qt::PopupFocusReason)
        Fire(OnExit);
}
