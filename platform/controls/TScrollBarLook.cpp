/*
 * Turns a TScrollBarLook into one Qt style sheet for QScrollBar, deriving every colour from a
 * single background and every size from one thickness.
 */
#include "platform/controls/TScrollBarLook.h"

QString ScrollBarStyleSheet(const TScrollBarLook& look)
{
    if (look.IsDefault())
        return {};
    // A style sheet that sets any property of a scroll bar makes Qt draw the
    // whole bar itself, so every part is described here.
    const QColor background = look.Background == clNone ? QColor(0xF0, 0xF0, 0xF0) : ToQColor(look.Background);
    const QString back = background.name();
    const QString handle = background.darker(130).name();
    const QString hover = background.darker(160).name();
    const QString edge = background.darker(115).name();
    const int thickness = look.Thickness > 0 ? look.Thickness : 16;
    // With Thickness 0 the bars are 16 pixels wide, and a rounded handle then gets a radius of 16
    // / 2 - 2 = 6 pixels.
    const QString radius = look.Shape == TScrollBarShape::Rounded ? QString::number(thickness / 2 - 2) : QStringLiteral("0");
    QString sheet;
    sheet += QStringLiteral("QScrollBar { background: %1; border: none; margin: 0; }\n").arg(back);
    // The margin along the bar's length equals the thickness, which leaves room for the arrow
    // buttons that are placed in it below.
    sheet += QStringLiteral("QScrollBar:vertical { width: %1px; margin: %1px 0; }\n").arg(thickness);
    sheet += QStringLiteral("QScrollBar:horizontal { height: %1px; margin: 0 %1px; }\n").arg(thickness);
    // Only the Standard shape keeps a bevel: a 1-pixel outset border in the edge colour.
    sheet += QStringLiteral("QScrollBar::handle { background: %1; border: %2; border-radius: %3px; margin: 2px; }\n")
                 .arg(handle, look.Shape == TScrollBarShape::Standard ? QStringLiteral("1px outset ") + edge
                                                                      : QStringLiteral("none"),
                      radius);
    sheet += QStringLiteral("QScrollBar::handle:vertical { min-height: %1px; }\n").arg(thickness);
    sheet += QStringLiteral("QScrollBar::handle:horizontal { min-width: %1px; }\n").arg(thickness);
    if (look.Shape == TScrollBarShape::Rounded)
        sheet += QStringLiteral("QScrollBar::handle:hover { background: %1; }\n").arg(hover);
    sheet += QStringLiteral("QScrollBar::add-line, QScrollBar::sub-line { background: %1; border: none; "
                            "subcontrol-origin: margin; }\n")
                 .arg(back);
    sheet += QStringLiteral("QScrollBar::add-line:vertical { subcontrol-position: bottom; height: %1px; }\n"
                            "QScrollBar::sub-line:vertical { subcontrol-position: top; height: %1px; }\n"
                            "QScrollBar::add-line:horizontal { subcontrol-position: right; width: %1px; }\n"
                            "QScrollBar::sub-line:horizontal { subcontrol-position: left; width: %1px; }\n")
                 .arg(thickness);
    // Transparent page areas let the bar's own background show on both sides of the handle.
    sheet += QStringLiteral("QScrollBar::add-page, QScrollBar::sub-page { background: none; }\n");
    return sheet;
}
