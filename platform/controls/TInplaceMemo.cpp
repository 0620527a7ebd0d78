#include "platform/controls/TInplaceMemo.h"

#include "platform/controls/InplaceEditorLook.h"

#include "platform/controls/ExceptionGuard.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

TInplaceMemo::TInplaceMemo(QWidget* AParent) : QPlainTextEdit(AParent)
{
    setFrameStyle(QFrame::NoFrame);
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
    SetScrollBars(ssNone);
    SetColor(color_);
    SetFont(font_);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { TextChanged(); });
}

TInplaceMemo::~TInplaceMemo()
{
    // Deleting the document below emits textChanged; nobody may hear it.
    disconnect(this, &QPlainTextEdit::textChanged, this, nullptr);
}

bool TInplaceMemo::Fire(const TNotifyEvent& hook)
{
    return FireEditorHook(*this, hook);
}

// Qt emits textChanged in the middle of its own editing code, which goes
// on using the memo afterwards; a hook that freed it there would leave Qt
// working on freed memory. So a change is only noted while Qt handles an
// event or a setter runs, and reported when that is done.
template <class F>
bool TInplaceMemo::Handling(F&& handle)
{
    QPointer<QWidget> self(this);
    ++handling_;
    const bool result = handle();
    if (!self)
        return result;
    --handling_;
    FlushChange();
    return result;
}

void TInplaceMemo::TextChanged()
{
    changePending_ = true;
    FlushChange();
}

void TInplaceMemo::FlushChange()
{
    if (handling_ > 0 || !changePending_)
        return;
    changePending_ = false;
    Fire(OnChange);
}

bool TInplaceMemo::event(QEvent* e)
{
    return Handling([&] { return QPlainTextEdit::event(e); });
}

bool TInplaceMemo::viewportEvent(QEvent* e)
{
    return Handling([&] { return QPlainTextEdit::viewportEvent(e); });
}

// Text.

QStringList TInplaceMemo::Lines() const
{
    if (document()->isEmpty())
        return {};
    return toPlainText().split(QLatin1Char('\n'));
}

void TInplaceMemo::SetLines(const QStringList& value)
{
    SetText(value.join(QLatin1Char('\n')));
}

QString TInplaceMemo::Text() const
{
    return toPlainText();
}

void TInplaceMemo::SetText(const QString& value)
{
    QString text = value;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Handling([&] {
        setPlainText(text);
        document()->setModified(false);
        return true;
    });
}

bool TInplaceMemo::Modified() const
{
    return document()->isModified();
}

void TInplaceMemo::ClearModified()
{
    document()->setModified(false);
}

// Positions.

int TInplaceMemo::CharAtPoint(TPoint P) const
{
    const QPoint inViewport = viewport()->mapFrom(this, QPoint(P.X, P.Y));
    if (!rect().contains(QPoint(P.X, P.Y)) || !viewport()->rect().contains(inViewport))
        return -1;
    // The caret position nearest to the point finds the block; within it,
    // the character under the point is asked of the line it falls on (the
    // caret position would round to the next character on a glyph's right
    // half).
    const QTextBlock block = cursorForPosition(inViewport).block();
    if (!block.isValid() || !block.layout())
        return -1;
    const QTextLayout* layout = block.layout();
    const QRectF geometry = blockBoundingGeometry(block).translated(contentOffset());
    const QPointF local = QPointF(inViewport) - geometry.topLeft() - layout->position();
    if (layout->lineCount() == 0)
        return block.position();
    QTextLine line = layout->lineAt(layout->lineCount() - 1);
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine candidate = layout->lineAt(i);
        if (local.y() < candidate.y() + candidate.height()) {
            line = candidate;
            break;
        }
    }
    int index = line.xToCursor(local.x(), QTextLine::CursorOnCharacter);
    index = std::clamp(index, line.textStart(), line.textStart() + line.textLength());
    return block.position() + index;
}

int TInplaceMemo::SelStart() const
{
    return textCursor().selectionStart();
}

void TInplaceMemo::SetSelStart(int value)
{
    QTextCursor c = textCursor();
    const int end = c.document()->characterCount() - 1;
    c.setPosition(std::clamp(value, 0, std::max(0, end)));
    setTextCursor(c);
}

int TInplaceMemo::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TInplaceMemo::SetSelLength(int value)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = std::max(0, c.document()->characterCount() - 1);
    c.setPosition(start);
    c.setPosition(std::clamp(start + std::max(0, value), 0, end), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

// Look.

void TInplaceMemo::SetScrollBars(TScrollStyle value)
{
    scrollBars_ = value;
    const bool horizontal = value == ssHorizontal || value == ssBoth;
    const bool vertical = value == ssVertical || value == ssBoth;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

void TInplaceMemo::SetColor(TColor value)
{
    color_ = value;
    SetEditorColor(*this, value);
}

void TInplaceMemo::SetFont(const TFont& value)
{
    font_.Assign(value);
    SetEditorFont(*this, font_);
}

// Events.

void TInplaceMemo::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        Fire(OnEscape);
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TInplaceMemo::focusOutEvent(QFocusEvent* e)
{
    QPointer<QWidget> self(this);
    QPlainTextEdit::focusOutEvent(e);
    // The memo's own context menu takes the focus for a moment.
    if (self && e->reason() != Qt::PopupFocusReason)
        Fire(OnExit);
}

void TInplaceMemo::mouseDoubleClickEvent(QMouseEvent* e)
{
    QPointer<QWidget> self(this);
    QPlainTextEdit::mouseDoubleClickEvent(e);
    if (self)
        Fire(OnDblClick);
}
