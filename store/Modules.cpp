#include "Modules.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace store {

namespace {

// Where modules are looked for. The build tree's folder only serves a program of that tree: an
// installed program never loads code from a folder that merely has the build tree's name.
QStringList ModuleFolders() {
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (program.isEmpty()) return {};
    QStringList folders{QDir::cleanPath(QFileInfo(program).path() + QStringLiteral("/../") +
                                        QLatin1String(PLUSHKEEP_MODULES_INSTALLED))};
    const QString tree = QFileInfo(QString::fromUtf8(PLUSHKEEP_BUILD_TREE)).canonicalFilePath();
    if (!tree.isEmpty() && program.startsWith(tree + u'/'))
        folders << QString::fromUtf8(PLUSHKEEP_MODULES_BUILT);
    return folders;
}

} // namespace

ModuleFunction ModuleEntry(const char* file, const char* symbol, QString& error) {
    QStringList tried;
    for (const QString& folder : ModuleFolders()) {
        const QString path = QDir(folder).filePath(QString::fromUtf8(file));
        if (!QFileInfo::exists(path)) {
            tried << QStringLiteral("\"%1\" does not exist").arg(path);
            continue;
        }
        QLibrary module(path);
        if (const ModuleFunction entry = module.resolve(symbol))
            return entry; // the module stays loaded: a QLibrary unloads only when asked to
        tried << module.errorString();
    }
    error = tried.isEmpty() ? QStringLiteral("the program's own file cannot be found")
                            : tried.join(QStringLiteral("; "));
    return nullptr;
}

} // namespace store
