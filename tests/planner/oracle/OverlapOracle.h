#pragma once
// Reference overlap layout for the tests and benchmarks: a plain, slow
// transcription of the layout rules over one table of positions 0..512 by
// slots 0..512, rebuilt on every call. The production layout must give the
// same results for every item set that lies inside that table.
#include "planner/layout/TOverlapLayout.h"

#include <vector>

void RunOverlapOracle(std::vector<TLayoutRecord>& records);
