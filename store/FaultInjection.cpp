#include "FaultInjection.h"

#include <mutex>

#ifndef PLUSHKEEP_NO_FAULTS

namespace store::faults {

namespace {
// The plan is installed by a test's thread and looked at wherever a file is touched, the
// removal of old backups' thread too.
std::mutex& Guard() {
    static std::mutex guard;
    return guard;
}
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
    const std::lock_guard lock(Guard());
    Current() = std::move(plan);
    WrittenSoFar() = 0;
}
void Clear() {
    const std::lock_guard lock(Guard());
    Current() = Plan{};
    WrittenSoFar() = 0;
}

qint64 Written() {
    const std::lock_guard lock(Guard());
    return WrittenSoFar();
}

int Check(Op op, const QString& path) {
    std::function<int(Op, const QString&)> hook;
    {
        const std::lock_guard lock(Guard());
        hook = Current().hook;
    }
    return hook ? hook(op, path) : 0;
}

qint64 WriteAllowance(qint64 size) {
    const std::lock_guard lock(Guard());
    Plan& p = Current();
    const qint64 allowed = p.writeBudget < 0 ? size : std::min(size, p.writeBudget);
    if (p.writeBudget >= 0) p.writeBudget -= allowed;
    WrittenSoFar() += allowed;
    return allowed;
}

} // namespace store::faults

#endif
