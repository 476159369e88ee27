/*
 * Follows a path's symbolic links one at a time with lstat and readlink until it reaches a name
 * that is no link.
 */
#include "LinkTarget.h"

#include "common/FileFolder.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the system follows in one path.
constexpr int MaxLinks = 40;

} // namespace

int ResolveLinks(const std::string& path, std::string& target)
{
    std::string current = path;
    // Forty links are followed and the name after them is still examined: a chain of 41 ends in
    // ELOOP.
    for (int hops = 0; hops <= MaxLinks; ++hops) {
        struct stat info
        {
        };
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            target = std::move(current);
            return 0;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0)
            return errno;
        link.resize(static_cast<std::size_t>(n));
        current = link.starts_with('/') ? std::move(link) : FolderPartOf(current) + link;
    }
    return ELOOP;
}
