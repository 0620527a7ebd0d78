#pragma once
// The boundary between Qt's event delivery and our handlers. No exception
// may unwind into Qt, so every Qt event override of the controls runs its
// body through Guarded: a failure in a handler (a dataset error in a click,
// a bad value in a paint) is reported to the user and the program goes on.
//
// Call flow: Guarded(body) -> body throws -> HandleException -> the message
// is queued on the application's event loop -> MessageDlg (MessageBox.h),
// which a program or test may intercept. Queuing keeps modal boxes out of
// paint events, and an identical message that is still waiting is not
// queued twice, so a failing paint does not flood the user with boxes.
#include <QString>
#include <exception>

// The text to show for an exception: its message, or a generic text for
// exceptions that carry none.
QString ExceptionMessage(std::exception_ptr error);

// Reports the exception to the user (deferred, see above).
void HandleException(std::exception_ptr error);

// Runs body; returns false when it threw (the exception has been reported).
template <class Body>
bool Guarded(Body&& body) noexcept
{
    try {
        body();
        return true;
    } catch (...) {
        HandleException(std::current_exception());
        return false;
    }
}
