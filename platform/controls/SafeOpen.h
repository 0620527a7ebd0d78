#pragma once
// Opening links and attached files that come from item data. That data is
// untrusted, so nothing here ever reaches a shell or starts a process: a
// link opens only when it is a web or mail address, a file only when it is
// an existing regular file that cannot run, and either one goes to the
// desktop's default viewer through an open handler. A program (or a test)
// can install its own handler to see the requests instead of anything
// being launched.
#include <QString>
#include <QUrl>
#include <functional>

enum class TOpenRefusal {
    None,            // opened (handed to the open handler)
    EmptyTarget,     // nothing to open
    BadUrl,          // not a valid absolute URL
    SchemeNotAllowed,// file:, javascript:, data:, custom schemes, ...
    FileMissing,     // no such file (or a dangling link)
    NotRegularFile,  // a directory, device, pipe, ...
    Executable,      // has an execute permission or a program suffix
    HandlerFailed,   // the handler (desktop service) could not open it
};

struct TOpenResult {
    TOpenRefusal Refusal = TOpenRefusal::None;
    // A sentence for the user saying what was refused and why; empty when
    // the target was opened.
    QString Message;
    bool Opened() const { return Refusal == TOpenRefusal::None; }
};

// Opens an accepted URL; returns whether it could. The default hands the
// URL to QDesktopServices::openUrl.
using TOpenHandler = std::function<bool(const QUrl&)>;

// Opens Url when its scheme is http, https or mailto.
TOpenResult OpenUrlSafely(const QString& Url);

// Opens the file at Path (links resolved, the target checked) when it is an
// existing regular file without execute permission and without a program or
// script suffix.
TOpenResult OpenAttachmentSafely(const QString& Path);

// Shows a refusal to the user through the message box (MessageBox.h);
// does nothing for a result that opened.
void TellRefusal(const TOpenResult& Result);

// Installs a handler (nullptr restores the desktop service); returns the
// previous one.
TOpenHandler SetOpenHandler(TOpenHandler handler);

// Installs a handler for the lifetime of the object, then restores the
// previous one.
class TScopedOpenHandler {
public:
    explicit TScopedOpenHandler(TOpenHandler handler)
        : previous_(SetOpenHandler(std::move(handler)))
    {
    }
    ~TScopedOpenHandler() { SetOpenHandler(std::move(previous_)); }
    TScopedOpenHandler(const TScopedOpenHandler&) = delete;
    TScopedOpenHandler& operator=(const TScopedOpenHandler&) = delete;

private:
    TOpenHandler previous_;
};
