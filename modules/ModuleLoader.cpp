#include "ModuleLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace modules {

namespace {

// Where modules are looked for: the installed folder, named in full when the program was
// built, and the build tree's folder for a program of that tree alone. A copy of the program
// in another place finds no module beside itself, so a folder that others can write to never
// becomes the source of its code.
QStringList ModuleFolders() {
    QStringList folders{QString::fromUtf8(PLUSHKEEP_MODULES_INSTALLED)};
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString tree = QFileInfo(QString::fromUtf8(PLUSHKEEP_BUILD_TREE)).canonicalFilePath();
    if (!program.isEmpty() && !tree.isEmpty() && program.startsWith(tree + u'/'))
        folders << QString::fromUtf8(PLUSHKEEP_MODULES_BUILT);
    return folders;
}

} // namespace

QString ModuleUnsafeReason(const QString& path) {
    // Judged by the real path, link by link resolved, so that every folder that could swap
    // the file is looked at.
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty()) return QStringLiteral("\"%1\" cannot be followed to a file").arg(path);
    const uid_t me = ::geteuid();
    for (QString at = real;;) {
        struct stat st {};
        if (::lstat(QFile::encodeName(at).constData(), &st) != 0)
            return QStringLiteral("\"%1\": %2")
                .arg(at, QString::fromLocal8Bit(std::strerror(errno)));
        if (at == real && !S_ISREG(st.st_mode))
            return QStringLiteral("\"%1\" is not an ordinary file").arg(at);
        if (st.st_uid != 0 && st.st_uid != me)
            return QStringLiteral("\"%1\" belongs to another user").arg(at);
        const bool othersWrite = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
        const bool guarded = S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) && st.st_uid == 0;
        if (othersWrite && !guarded)
            return QStringLiteral("\"%1\" can be written by others").arg(at);
        if (at == u"/") return {};
        const qsizetype slash = at.lastIndexOf(u'/');
        at = slash <= 0 ? QStringLiteral("/") : at.left(slash);
    }
}

const void* ModuleTable(const char* file, const char* symbol, int version, QString& error) {
    QStringList tried;
    for (const QString& folder : ModuleFolders()) {
        const QString path = QDir(folder).filePath(QString::fromUtf8(file));
        if (!QFileInfo::exists(path)) {
            tried << QStringLiteral("\"%1\" does not exist").arg(path);
            continue;
        }
        if (const QString unsafe = ModuleUnsafeReason(path); !unsafe.isEmpty()) {
            error =
                QStringLiteral("its module in \"%1\" is not safe to load (%2)").arg(path, unsafe);
            return nullptr;
        }
        // Opened by the system's own loader, which finds data as well as code: the table is a
        // data symbol, whose first member says which version of it the module holds. Bound
        // lazily, as each library asks for itself: binding every function of the libraries the
        // window module brings in (the X libraries among them) at once costs a start 2 %.
        void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_LOCAL);
        const void* found = module ? ::dlsym(module, symbol) : nullptr;
        if (const auto* table = static_cast<const int*>(found)) {
            if (*table == version) return table; // the module stays loaded for the rest of the run
            error = QStringLiteral("its module in \"%1\" is of version %2, not %3")
                        .arg(path)
                        .arg(*table)
                        .arg(version);
            return nullptr;
        }
        const char* why = ::dlerror();
        tried << (why ? QString::fromLocal8Bit(why)
                      : QStringLiteral("\"%1\" holds no %2").arg(path, QString::fromUtf8(symbol)));
    }
    error =
        QStringLiteral("its module could not be loaded (%1)").arg(tried.join(QStringLiteral("; ")));
    return nullptr;
}

} // namespace modules
