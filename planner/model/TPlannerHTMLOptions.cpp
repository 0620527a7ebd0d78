/*
 * Copies all HTML export settings from another options object of this type.
 */
#include "planner/model/TPlannerHTMLOptions.h"

void TPlannerHTMLOptions::Assign(const TPersistent* Source)
{
    if (const auto* other = dynamic_cast<const TPlannerHTMLOptions*>(Source); other && other != this)
        *this = *other;
}
