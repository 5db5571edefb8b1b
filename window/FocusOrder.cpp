/*
 * Lists the window's controls in the order Tab should visit them, then links each to its
 * successor. The controls must already exist, so Form1 calls this once the checklist, layout and
 * pane are built.
 */
#include "FocusOrder.h"

#include "Layout.h"

#include "store/Catalogue.h"

#include <vector>

namespace window {

void SetFocusOrder(ClientArea* client, const ChecklistView& checklist, const RecordPane& pane) {
    std::vector<QWidget*> order;
    for (int i = store::RegularSeries.first; i <= store::RegularSeries.last; ++i)
        order.push_back(checklist.box(i));
    using namespace field;
    for (int i : {Name, Animal, Birthday, StyleNumber, PaidPrice, MarketPrice, field::Poem})
        order.push_back(pane.box(i));
    for (const char* name : {"ShowRetired", "Print", "PreviousRecord", "NextRecord"})
        order.push_back(Control<QWidget>(client, QString::fromLatin1(name)));
    order.push_back(pane.box(Total));
    for (const char* name : {"ExitButton", "CustomColor"})
        order.push_back(Control<QWidget>(client, QString::fromLatin1(name)));
    order.push_back(pane.gotIt());
    order.push_back(pane.retired());
    for (int i = store::SmallSeries.first; i <= store::SmallSeries.last; ++i)
        order.push_back(checklist.box(i));
    order.push_back(Control<QWidget>(client, QStringLiteral("Help")));
    // Pairs are linked front to back, as Qt needs for a chain: a, b, c gives (a, b), then (b, c).
    // Testing k + 1 keeps the unsigned size from wrapping on an empty list.
    for (size_t k = 0; k + 1 < order.size(); ++k)
        QWidget::setTabOrder(order[k], order[k + 1]);
}

} // namespace window
