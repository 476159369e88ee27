#pragma once

#include <QString>

// The user's base folders of the freedesktop base-directory rules: the variable when it holds an absolute path,
// the home-relative default otherwise (a relative value is invalid and must be ignored).
namespace XdgBaseDirs {
QString DataHome();
QString ConfigHome();
} // namespace XdgBaseDirs
