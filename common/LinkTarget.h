#pragma once

#include <string>

// Where a chain of symbolic links ends, resolved as the system resolves it: a relative link is read from the folder
// of the link that holds it, and no ".." is folded away by hand (after a link, ".." is the parent of where the link
// leads, which only the system knows). Returns 0 and sets target to where the chain ends: path itself when it is no
// link, and the path a dangling link names. Otherwise returns the errno that stopped it: ELOOP after as many links
// as the system follows, or the error of a link that cannot be read.
int ResolveLinks(const std::string& path, std::string& target);
