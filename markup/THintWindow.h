#pragma once
// The hint window: a small frameless top-level window near the mouse that
// shows a hint in plain text or, on request, in the library's mini-HTML.
//
// Hints carry item data, which is untrusted. Qt's own tool tip guesses
// whether a text is rich text and then renders it with its HTML engine,
// which fetches <img src=...> from local files; this window never guesses:
// plain text is drawn literally with DrawText, and only text the caller
// declares as markup goes through DrawMarkupText. It lives here rather than
// in platform/controls because it draws markup, and the platform layer does
// not know the markup library.
#include "platform/controls/TCustomControl.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TPoint.h"
#include "platform/graphics/TRect.h"

#include <QString>

class THintWindow : public TCustomControl {
public:
    // Widest hint, in pixels of text; longer lines wrap.
    static constexpr int MaxTextWidth = 400;
    // Pixels between the border and the text.
    static constexpr int Padding = 3;
    // Characters of a hint that are shown; item data may be huge, and a
    // hint is re-measured on every show.
    static constexpr int MaxTextLength = 4096;

    explicit THintWindow(TComponent* AOwner = nullptr);

    using TCustomControl::ShowHint;
    // Shows Text with its top-left corner at ScreenPos (moved to stay on
    // the screen), on Color (clNone or clDefault: clInfoBk). Html draws
    // Text as markup, otherwise every character is shown as it is.
    void ShowHint(const QString& Text, TPoint ScreenPos, TColor Color, bool Html);
    void HideHint();

    const QString& Text() const { return text_; }
    bool Html() const { return html_; }

    // The window size Text needs: the text measured with wrapping at
    // MaxTextWidth, plus padding and the one-pixel border.
    TRect CalcHintRect(const QString& Text, bool Html);

protected:
    void Paint() override;

private:
    QString text_;
    bool html_ = false;
};
