#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

// A hash that could not be made, or a library that did not check out. Like AppError it says what went wrong; the
// window or the command line words it.
class HashError : public std::runtime_error
{
public:
    enum class Kind
    {
        LibraryMissing, // libcrypt could not be loaded (Detail: the loader's reason)
        Failed,         // the library refused (ErrorNumber: its errno; ENOMEM for argon2id's memory)
        Mismatch,       // a zero byte inside the password would end it early for the library
        KnownAnswer,    // the library's hash of a fixed password and salt is not the one another implementation
                        // gives (Detail: the scheme's name)
        TooLong,        // the password is longer than the scheme reads (Length)
        EmptyPassword,  // an empty password would make an account anyone can enter
    };

    HashError(Kind kind, int errorNumber = 0, std::size_t length = 0, std::string detail = {})
        : std::runtime_error("password hash"), m_kind(kind), m_errorNumber(errorNumber), m_length(length),
          m_detail(std::move(detail))
    {
    }

    Kind ErrorKind() const { return m_kind; }
    int ErrorNumber() const { return m_errorNumber; }
    std::size_t Length() const { return m_length; }
    const std::string& Detail() const { return m_detail; }

private:
    Kind m_kind;
    int m_errorNumber;
    std::size_t m_length;
    std::string m_detail;
};

// The batch was told to stop before its end: nothing was written.
class BatchStopped : public std::runtime_error
{
public:
    BatchStopped() : std::runtime_error("stopped") {}
};
