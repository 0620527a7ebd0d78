/*
 * Turns an exception into user-facing text and shows it through MessageDlg, deferring the box to
 * the application's event loop and dropping a message while an identical one is still waiting.
 */
#include "platform/controls/ExceptionGuard.h"

#include "platform/controls/MessageBox.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSet>

namespace {

QSet<QString>& pendingMessages()
{
    // Texts queued but not yet shown; HandleException adds them and the queued call removes them.
    static QSet<QString> pending;
    return pending;
}

void showNow(const QString& text)
{
    MessageDlg(text, mtError, {mbOK});
}

} // namespace

QString ExceptionMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("An unknown error occurred.");
    }
}

void HandleException(std::exception_ptr error)
{
    const QString text = ExceptionMessage(error);
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no event loop to queue on, so the message is shown at
    // once.
    if (!app) {
        showNow(text);
        return;
    }
    if (pendingMessages().contains(text))
        return;
    pendingMessages().insert(text);
    QMetaObject::invokeMethod(
        app,
        [text] {
            // A handler that throws must not take the event loop down either.
            try {
                showNow(text);
            } catch (...) {
            }
            // Removed after the box closes, so the same error can be reported again later.
            pendingMessages().remove(text);
        },
        Qt::QueuedConnection);
}
