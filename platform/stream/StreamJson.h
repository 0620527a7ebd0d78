#pragma once
// The JSON type of the stored form. Keys keep the order in which they were
// written, so a saved document lists properties in their table's order.
#include <nlohmann/json.hpp>

#include <QString>

using TJson = nlohmann::ordered_json;

inline QString JsonToQString(const TJson& value)
{
    return QString::fromStdString(value.get<std::string>());
}

inline TJson QStringToJson(const QString& value)
{
    return TJson(value.toStdString());
}

// A short description of a JSON value's kind for error messages.
const char* JsonKindName(const TJson& value);

// "Parent.Name", or "Name" at the top level.
QString JoinPath(const QString& Parent, const QString& Name);

// Raises EStreamError "<Path>: <Problem>".
[[noreturn]] void ThrowStreamError(const QString& Path, const QString& Problem);
