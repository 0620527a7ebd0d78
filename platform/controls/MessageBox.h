#pragma once
// Modal messages to the user. Everything that talks to the user in a box
// goes through here, so that a program (or a test) can install its own
// handler and see or answer the messages instead of a dialog opening.
#include "platform/controls/TEnumSet.h"

#include <QString>
#include <functional>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };
using TMsgDlgButtons = TEnumSet<TMsgDlgBtn>;

// Modal results, numbered as the classic dialogs number them.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

struct TMessageRequest {
    QString Text;
    TMsgDlgType DlgType = mtCustom;
    TMsgDlgButtons Buttons{mbOK};
};

// Answers a message with a modal result.
using TMessageHandler = std::function<int(const TMessageRequest&)>;

// Shows Text with an OK button.
void ShowMessage(const QString& Text);

// Shows Text with the given icon and buttons; returns the button chosen
// (mrOk, mrYes, ...). Without a handler and on a display-less platform
// (offscreen, minimal) nothing can be clicked, so the message goes to
// stderr and the first offered button is the answer instead of a hang.
int MessageDlg(const QString& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons);

// Installs a handler (nullptr restores the dialog); returns the previous one.
TMessageHandler SetMessageHandler(TMessageHandler handler);

// Installs a handler for the lifetime of the object, then restores the
// previous one.
class TScopedMessageHandler {
public:
    explicit TScopedMessageHandler(TMessageHandler handler)
        : previous_(SetMessageHandler(std::move(handler)))
    {
    }
    ~TScopedMessageHandler() { SetMessageHandler(std::move(previous_)); }
    TScopedMessageHandler(const TScopedMessageHandler&) = delete;
    TScopedMessageHandler& operator=(const TScopedMessageHandler&) = delete;

private:
    TMessageHandler previous_;
};
