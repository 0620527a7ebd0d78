/*
 * Routes every modal message through MessageDlg, which calls an installed handler if there is one.
 * Without a handler it shows a QMessageBox, or, with no application or on a display-less platform,
 * prints the text to stderr and answers with the first offered button. buttonMap is the one table
 * linking button choices, Qt standard buttons and modal results. Its order decides which button
 * counts as first.
 */
#include "platform/controls/MessageBox.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

namespace {

TMessageHandler& installedHandler()
{
    static TMessageHandler handler;
    return handler;
}

struct ButtonMap {
    TMsgDlgBtn button;
    QMessageBox::StandardButton qt;
    int result;
};

// Order matters to firstResult: {mbOK, mbCancel} answers mrOk, and {mbNo, mbYes} answers mrYes
// because Yes is listed first.
constexpr ButtonMap buttonMap[] = {
    {mbYes, QMessageBox::Yes, mrYes},       {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},          {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort}, {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
};

int firstResult(TMsgDlgButtons buttons)
{
    for (const ButtonMap& b : buttonMap)
        if (buttons.Contains(b.button))
            return b.result;
    // An empty button set answers mrOk.
    return mrOk;
}

bool canShowDialogs()
{
    const QString platform = QGuiApplication::platformName();
    // These platforms have no screen on which a box could be clicked.
    return platform != "offscreen" && platform != "minimal";
}

QMessageBox::Icon iconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

int showDialog(const TMessageRequest& request)
{
    if (!qApp || !canShowDialogs()) {
        std::fprintf(stderr, "%s\n", qPrintable(request.Text));
        return firstResult(request.Buttons);
    }
    QMessageBox box(iconOf(request.DlgType), QGuiApplication::applicationDisplayName(), request.Text);
    // An empty button set still shows an OK button, so the box can be closed.
    TMsgDlgButtons buttons = request.Buttons.Empty() ? TMsgDlgButtons{mbOK} : request.Buttons;
    for (const ButtonMap& b : buttonMap)
        if (buttons.Contains(b.button))
            box.addButton(b.qt);
    const int chosen = box.exec();
    for (const ButtonMap& b : buttonMap)
        if (chosen == b.qt)
            return b.result;
    // A result that matches no mapped button counts as a cancel.
    return mrCancel;
}

} // namespace

void ShowMessage(const QString& Text)
{
    MessageDlg(Text, mtCustom, {mbOK});
}

int MessageDlg(const QString& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    const TMessageRequest request{Text, DlgType, Buttons};
    // A copy, so that a handler may replace itself while it runs.
    const TMessageHandler handler = installedHandler();
    return handler ? handler(request) : showDialog(request);
}

TMessageHandler SetMessageHandler(TMessageHandler handler)
{
    // The old handler is handed back so that TScopedMessageHandler can restore it later.
    TMessageHandler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}
