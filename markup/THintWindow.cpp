#include "markup/THintWindow.h"

#include "markup/DrawMarkupText.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/TCanvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <algorithm>

namespace {

constexpr unsigned kPlainFlags = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;

QString Limited(const QString& text)
{
    return text.size() <= THintWindow::MaxTextLength ? text
                                                     : text.left(THintWindow::MaxTextLength) + QChar(0x2026);
}

// The text area: its size, or the area it is drawn in.
TSize MeasureText(TCanvas& canvas, const QString& text, bool html)
{
    if (html) {
        QString anchor, plain;
        int w = 0, h = 0;
        DrawMarkupText(canvas, text, TRect(0, 0, THintWindow::MaxTextWidth, 1 << 20), nullptr, -1, -1, false,
                       true, true, true, clBlue, anchor, plain, w, h);
        // The markup starts one pixel in from the rectangle's left edge and
        // wraps a line that would touch the right one; a rectangle as wide
        // as the widest hint lays out as it was measured.
        return TSize{std::min(w + 2, THintWindow::MaxTextWidth), h};
    }
    TRect r(0, 0, THintWindow::MaxTextWidth, 0);
    DrawText(canvas, text, r, kPlainFlags | DT_CALCRECT);
    return TSize{std::min(r.Width(), THintWindow::MaxTextWidth), r.Height()};
}

} // namespace

THintWindow::THintWindow(TComponent* AOwner)
    : TCustomControl(AOwner, nullptr)
{
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    // A hint never takes the focus or the mouse from the control under it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    SetVisible(false);
    SetColor(clInfoBk);
    Font().SetColor(clInfoText);
}

TRect THintWindow::CalcHintRect(const QString& Text, bool Html)
{
    // Measured on an image of the widget's resolution so that the size
    // fits what Paint draws.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dpi = logicalDpiY();
    probe.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    probe.setDotsPerMeterY(qRound(dpi / 0.0254));
    TCanvas canvas(&probe);
    canvas.SetFont(Font());
    const TSize text = MeasureText(canvas, Limited(Text), Html);
    const int frame = 2 * (Padding + 1);
    return TRect(0, 0, text.cx + frame, text.cy + frame);
}

void THintWindow::ShowHint(const QString& Text, TPoint ScreenPos, TColor Color, bool Html)
{
    text_ = Limited(Text);
    html_ = Html;
    SetColor(Color == clNone || Color == clDefault ? clInfoBk : Color);
    TRect r = CalcHintRect(text_, html_);
    QRect bounds(ScreenPos.X, ScreenPos.Y, r.Width(), r.Height());
    QScreen* screen = QGuiApplication::screenAt(QPoint(ScreenPos.X, ScreenPos.Y));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        // Kept on the screen the mouse is on; a hint taller than the screen
        // is cut at its bottom.
        const QRect avail = screen->availableGeometry();
        bounds.setHeight(std::min(bounds.height(), avail.height()));
        bounds.setWidth(std::min(bounds.width(), avail.width()));
        bounds.moveLeft(std::clamp(bounds.left(), avail.left(), avail.right() + 1 - bounds.width()));
        bounds.moveTop(std::clamp(bounds.top(), avail.top(), avail.bottom() + 1 - bounds.height()));
    }
    setGeometry(bounds);
    SetVisible(true);
    show();
    Invalidate();
}

void THintWindow::HideHint()
{
    SetVisible(false);
    hide();
}

void THintWindow::Paint()
{
    TCanvas& canvas = Canvas();
    const TRect all = ClientRect();
    canvas.Brush().SetColor(Color());
    canvas.FillRect(all);
    canvas.Brush().SetColor(clWindowFrame);
    canvas.FrameRect(all);
    canvas.Brush().SetColor(Color());
    canvas.SetFont(Font());
    TRect text = all.Inflated(-(Padding + 1), -(Padding + 1));
    if (html_) {
        QString anchor, plain;
        int w = 0, h = 0;
        DrawMarkupText(canvas, text_, text, nullptr, -1, -1, false, false, true, true, clBlue, anchor, plain, w, h);
    } else {
        canvas.Brush().SetStyle(bsClear);
        DrawText(canvas, text_, text, kPlainFlags);
        canvas.Brush().SetStyle(bsSolid);
    }
}
