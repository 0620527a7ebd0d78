#pragma once
// New globally unique identifiers, in the 38-character upper-case text form
// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} used as record keys.
#include <QString>

QString CreateGuidString();
