// The windows that answer a collector's questions: the summary of the collection, its value
// over time, and what changed since a backup, a window a file. Each shows figures of the core
// (store/Figures.h) and writes nothing.
#pragma once

#include "ChangesWindow.h"
#include "ColumnFitter.h"
#include "HistoryChart.h"
#include "HistoryWindow.h"
#include "SummaryWindow.h"
