#pragma once
// The platform's error classes. Every failure the platform reports is an
// Exception carrying a readable message; callers catch the specific kind
// (EConvertError for bad dates or numbers, EStreamError for a stored form
// that cannot be read, ...) or the base to show the message to the user.
#include <QString>

#include <stdexcept>

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {
    }
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// A text, date or number that cannot be converted.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A dataset or field operation that cannot be carried out.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// A stored form that cannot be read or written.
class EStreamError : public Exception {
public:
    using Exception::Exception;
};

// An operation that is not allowed in the object's current state.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};
