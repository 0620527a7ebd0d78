#include "platform/dbcontrols/TColorDialog.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QPointer>

namespace {

TColorDialogHandler& installedHandler()
{
    static TColorDialogHandler handler;
    return handler;
}

bool canShowDialogs()
{
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

} // namespace

TColorDialogHandler SetColorDialogHandler(TColorDialogHandler handler)
{
    TColorDialogHandler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}

TColorDialog::TColorDialog(TComponent* AOwner) : TNonVisualComponent(AOwner) {}

TColorDialog::~TColorDialog()
{
    Destroying();
}

bool TColorDialog::Execute()
{
    const TColor start = ColorToRGB(color_);
    TColor chosen = start == clNone || start == clDefault ? clBlack : start;
    QPointer<QObject> self(this);
    if (const TColorDialogHandler& handler = installedHandler()) {
        // A copy: the handler may install another handler.
        const TColorDialogHandler h = handler;
        // A freed dialog has nowhere to keep the colour: nothing was chosen.
        if (!h(*this, chosen) || !self)
            return false;
        color_ = ColorToRGB(chosen);
        return true;
    }
    if (!qApp || !canShowDialogs())
        return false;
    const QColor picked = QColorDialog::getColor(ToQColor(chosen));
    // The modal loop may have freed the dialog component.
    if (!self || !picked.isValid())
        return false;
    color_ = FromQColor(picked);
    return true;
}
