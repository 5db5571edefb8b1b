#include "FaultInjection.h"

#ifndef PLUSHKEEP_NO_FAULTS

namespace store::faults {

namespace {
Plan& Current() {
    static Plan plan;
    return plan;
}
qint64& WrittenSoFar() {
    static qint64 bytes = 0;
    return bytes;
}
} // namespace

void Install(Plan plan) {
    Current() = std::move(plan);
    WrittenSoFar() = 0;
}
void Clear() {
    Current() = Plan{};
    WrittenSoFar() = 0;
}

qint64 Written() {
    return WrittenSoFar();
}

int Check(Op op, const QString& path) {
    const Plan& p = Current();
    return p.hook ? p.hook(op, path) : 0;
}

qint64 WriteAllowance(qint64 size) {
    Plan& p = Current();
    const qint64 allowed = p.writeBudget < 0 ? size : std::min(size, p.writeBudget);
    if (p.writeBudget >= 0) p.writeBudget -= allowed;
    WrittenSoFar() += allowed;
    return allowed;
}

} // namespace store::faults

#endif
