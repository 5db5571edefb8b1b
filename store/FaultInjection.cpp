#include "FaultInjection.h"

#ifndef PLUSHKEEP_NO_FAULTS

namespace store::faults {

namespace {
Plan& Current() {
    static Plan plan;
    return plan;
}
} // namespace

void Install(Plan plan) {
    Current() = std::move(plan);
}
void Clear() {
    Current() = Plan{};
}

int Check(Op op, const QString& path) {
    const Plan& p = Current();
    return p.hook ? p.hook(op, path) : 0;
}

qint64 WriteAllowance(qint64 size) {
    Plan& p = Current();
    if (p.writeBudget < 0) return size;
    const qint64 allowed = std::min(size, p.writeBudget);
    p.writeBudget -= allowed;
    return allowed;
}

} // namespace store::faults

#endif
