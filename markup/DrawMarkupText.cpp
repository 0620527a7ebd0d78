/*
 * Both overloads end in one TMarkupRenderer run: the string overload parses the text and hands it
 * to the parsed overload, which packs the flags into TMarkupOptions, runs the renderer once and
 * copies its result into the output parameters.
 */
#include "markup/DrawMarkupText.h"

#include "markup/TMarkupRenderer.h"

bool DrawMarkupText(TCanvas& Canvas, const TMarkupText& Text, const TRect& Rect, TImageList* Images,
                    int X, int Y, bool CheckAnchor, bool MeasureOnly, bool BlinkOn, bool WordWrap,
                    TColor URLColor, QString& Anchor, QString& PlainText, int& Width, int& Height)
{
    TMarkupOptions options;
    options.Images = Images;
    options.X = X;
    options.Y = Y;
    options.CheckAnchor = CheckAnchor;
    options.MeasureOnly = MeasureOnly;
    options.BlinkOn = BlinkOn;
    options.WordWrap = WordWrap;
    options.URLColor = URLColor;
    // Canvas, text and Rect go to the renderer directly; only the remaining arguments travel in
    // options.
    TMarkupRenderer renderer(Canvas, Text, Rect, options);
    const TMarkupResult result = renderer.Run();
    // An empty result leaves the caller's Anchor as it was, so a miss cannot erase a link found
    // earlier.
    if (!result.Anchor.isEmpty())
        Anchor = result.Anchor;
    // PlainText, Width and Height are overwritten on every call, hit or not.
    PlainText = result.PlainText;
    Width = result.Width;
    Height = result.Height;
    return result.Hit;
}

bool DrawMarkupText(TCanvas& Canvas, const QString& Text, const TRect& Rect, TImageList* Images,
                    int X, int Y, bool CheckAnchor, bool MeasureOnly, bool BlinkOn, bool WordWrap,
                    TColor URLColor, QString& Anchor, QString& PlainText, int& Width, int& Height)
{
    // Parsing is repeated on every call of this overload.
    const TMarkupText parsed = TMarkupText::Parse(Text);
    return DrawMarkupText(Canvas, parsed, Rect, Images, X, Y, CheckAnchor, MeasureOnly, BlinkOn,
                          WordWrap, URLColor, Anchor, PlainText, Width, Height);
}
