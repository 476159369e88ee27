#pragma once

#include <string>

// The path of the file that path names once its symbolic links are followed: a link stays in place and the file it
// names is the one replaced. A dangling link gives the file it would create. Throws AppError (CannotCreate, path,
// errno) for a link that cannot be read or a loop of links.
std::string FollowLinks(const std::string& path);

// The new content of a regular file, written to a temporary file beside it (created here, readable by its owner
// only, under a random name that no other file has) and renamed over it only by Commit. Until then the file is as it
// was; a replacement that is never committed removes its temporary file.
class FileReplacement
{
public:
    // path names the file in errors; target is where the file is, its links followed. Throws AppError (CannotCreate)
    // when the temporary file cannot be created.
    FileReplacement(const std::string& path, const std::string& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    int Descriptor() const { return m_fd; }

    // Flushes the new content to disk and closes it: what can fail in a commit but the rename, done ahead when two
    // files are to be replaced both or neither. Throws AppError (WriteFailed); the target is then as it was.
    void Flush();

    // Flushes the new content to disk (unless Flush did) and renames it over the target. Throws AppError
    // (WriteFailed) when that cannot be done; the target is then as it was.
    void Commit();

    // Before a Commit that may have to be taken back: the target's present file gets a second name beside it (a
    // hard link under a fresh random name), kept until DropOld. False when no such link can be made (a file system
    // without hard links): the commit will then be final. A missing target needs none: Undo removes the new file.
    // Throws AppError (WriteFailed) when no random name can be drawn.
    bool KeepOld();
    // After a Commit, puts back what KeepOld found: the old file under the target's name, or no file. False when that
    // cannot be done; an old file that the system would not rename back then stays under its second name, not lost.
    bool Undo() noexcept;
    // The commit stands: the old file's second name goes.
    void DropOld() noexcept;

private:
    std::string m_path;
    std::string m_target;
    std::string m_temporary;
    std::string m_old; // the old file's second name, or empty
    int m_fd = -1;
    bool m_committed = false;
    bool m_undoable = false;
};
