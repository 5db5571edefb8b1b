// Lets tests make the file layer's system calls fail: one hook sees every call before it is made
// and may fail it with an errno, and a write budget makes writes stop with "no space" once a
// given number of bytes has been written, like a disk that fills up. Only a build with its
// tests has it; the program as it is installed has none of it.
#pragma once

#include <QString>

#include <cerrno>
#include <functional>

namespace store::faults {

// Statement: one of the details' own SQL steps (its path is the statement, "VACUUM", "BEGIN",
// "COMMIT", or "serialize" for the making of the file's bytes).
enum class Op {
    Open,
    Read,
    Write,
    Sync,
    Truncate,
    Rename,
    Remove,
    SyncDirectory,
    Link,
    Lock,
    Statement
};

#ifdef PLUSHKEEP_NO_FAULTS
// A build without its tests (the program as it is installed) has no way to make a call fail:
// every call is made, every write may write all it has.
inline int Check(Op, const QString&) {
    return 0;
}
inline qint64 WriteAllowance(qint64 size) {
    return size;
}
#else
struct Plan {
    std::function<int(Op, const QString& path)> hook; // returns an errno to fail the call, or 0
    qint64 writeBudget = -1;                          // bytes left before "no space"; -1 unlimited
};

void Install(Plan plan);
void Clear();

// For the file layer: the errno a call must fail with, or 0.
int Check(Op op, const QString& path);
// For the file layer: how many of size bytes a write may write before it fails with ENOSPC.
qint64 WriteAllowance(qint64 size);
// How many bytes the writes were allowed since the plan was installed.
qint64 Written();

struct Scope {
    explicit Scope(Plan plan) { Install(std::move(plan)); }
    ~Scope() { Clear(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};
#endif

// Runs a system call (returning -1 with errno on failure) unless the plan fails it first;
// returns 0 or an errno. A call cut short by a signal is made again.
template <typename Call> int Guarded(Op op, const QString& path, Call call) {
    if (const int injected = Check(op, path)) return injected;
    int rc;
    do {
        rc = call();
    } while (rc < 0 && errno == EINTR);
    return rc < 0 ? errno : 0;
}

} // namespace store::faults
