/*
 * Creates a random QUuid and returns it as braced, upper-case text.
 */
#include "platform/text/Guid.h"

#include <QUuid>

QString CreateGuidString()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}
