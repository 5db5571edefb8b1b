// plushkeep --merge FILE [DIR] [--prefer mine|theirs]: the toys of a sync tool's conflict copy
// merged into the collection against the daily backup both grew from.
#pragma once

#include "store/Command.h"

#include <QString>

namespace cli {

int RunMerge(const store::Command& command, const QString& workingDirectory);

} // namespace cli
