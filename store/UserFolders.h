// The user's folders as the XDG base directory rules name them: $XDG_CACHE_HOME,
// $XDG_DATA_HOME and $XDG_CONFIG_HOME where they hold an absolute path, else ~/.cache,
// ~/.local/share and ~/.config. A relative value is no value, as the rules say, so that it never
// leads the program's own files (thumbnails, window places, a recovery copy) into whatever
// folder the program was started in. Header-only: the print module, which links no store,
// names its places with it too.
#pragma once

#include <QDir>
#include <QString>

namespace store {

enum class UserFolder { Cache, Data, Config };

inline QString UserFolderPath(UserFolder folder) {
    const char* variable = folder == UserFolder::Cache  ? "XDG_CACHE_HOME"
                           : folder == UserFolder::Data ? "XDG_DATA_HOME"
                                                        : "XDG_CONFIG_HOME";
    const QString set = qEnvironmentVariable(variable);
    if (QDir::isAbsolutePath(set)) return QDir::cleanPath(set);
    const QString within = folder == UserFolder::Cache  ? QStringLiteral("/.cache")
                           : folder == UserFolder::Data ? QStringLiteral("/.local/share")
                                                        : QStringLiteral("/.config");
    return QDir::homePath() + within;
}

} // namespace store
