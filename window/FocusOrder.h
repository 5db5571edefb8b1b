// The main window's Tab order, as the collector has always moved through it: the big series'
// slots, the pane's boxes, the buttons and switches, the small series' slots, Help.
#pragma once

#include "ChecklistView.h"
#include "RecordPane.h"

namespace window {

void SetFocusOrder(ClientArea* client, const ChecklistView& checklist, const RecordPane& pane);

} // namespace window
