#include "common/LinkTarget.h"

// A file is replaced by renaming over its name, and Windows renames a link itself, not what it leads to. Links are
// rare on Windows (making one takes a privilege), so a path is taken as the file it names.
int ResolveLinks(const std::string& path, std::string& target)
{
    target = path;
    return 0;
}
