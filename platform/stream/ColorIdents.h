#pragma once
// Names of the standard colours and system colours in the stored form.
#include <QString>

#include <cstdint>

// The name of a colour value, or an empty string when it has none.
QString ColorToIdent(std::int32_t Color);
// The colour of a name (ignoring case); false when the name is unknown.
bool IdentToColor(const QString& Ident, std::int32_t& Color);
