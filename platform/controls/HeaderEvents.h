#pragma once
// Event signatures of the header control. The planner's header events use
// the same names for the same types, so a planner handler and a header
// handler are interchangeable.
#include "platform/core/Events.h"

#include <functional>

// A section was clicked (or its caption edit began or ended).
using THeaderClickEvent = std::function<void(TObject* Sender, int SectionIndex)>;
// Section FromSection was dropped on section ToSection.
using THeaderDragDropEvent = std::function<void(TObject* Sender, int FromSection, int ToSection)>;
// A drag of section ASection's edge ended with the section AWidth long.
using TSectionEvent = std::function<void(TObject* Sender, int ASection, int AWidth)>;
