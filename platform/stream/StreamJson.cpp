/*
 * Provides the small helpers that build stream error messages: a name for a JSON value's kind, a
 * dotted property path, and a throw of EStreamError with the path prefixed.
 */
#include "platform/stream/StreamJson.h"

#include "platform/core/Exceptions.h"

const char* JsonKindName(const TJson& value)
{
    switch (value.type()) {
    case TJson::value_t::null:
        return "null";
    case TJson::value_t::object:
        return "an object";
    case TJson::value_t::array:
        return "an array";
    case TJson::value_t::string:
        return "a string";
    case TJson::value_t::boolean:
        return "a Boolean";
    case TJson::value_t::number_integer:
    // Signed and unsigned integers share one name, so a message never tells them apart.
    case TJson::value_t::number_unsigned:
        return "an integer";
    case TJson::value_t::number_float:
        return "a number";
    default:
        return "an unsupported value";
    }
}

QString JoinPath(const QString& Parent, const QString& Name)
{
    // ("Display", "DisplayUnit") gives "Display.DisplayUnit"; ("", "Font") gives "Font".
    return Parent.isEmpty() ? Name : Parent + u'.' + Name;
}

void ThrowStreamError(const QString& Path, const QString& Problem)
{
    // With an empty path only the problem is reported, with no leading ": ".
    throw EStreamError(Path.isEmpty() ? Problem : Path + QStringLiteral(": ") + Problem);
}
