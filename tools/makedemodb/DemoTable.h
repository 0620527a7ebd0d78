#pragma once
// The demo's appointment table: creating the file and filling it with
// sample records. Creation is explicit, never a side effect of opening.
#include "platform/text/TDateTime.h"

#include <QString>

namespace demotable {

// The table's name inside the file and its columns.
inline const char* const TableName = "plandb";
extern const char* const CreateSql;

// Creates the file with the empty table; raises EDatabaseError when the
// file exists already (unless Replace) or cannot be written.
void Create(const QString& Path, bool Replace);

// Appends Count sample appointments on the days around Day (from three
// days before to six days after), in one transaction, and returns how many
// were written.
int FillSamples(const QString& Path, TDateTime Day, int Count);

} // namespace demotable
