#pragma once

#include "common/AppError.h"
#include "tests/support/FileSizeLimit.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QString Fixture(const char* name)
{
    return QStringLiteral(SORVAT_FIXTURES "/") + QString::fromLatin1(name);
}

inline QByteArray CrLf(std::initializer_list<const char*> lines)
{
    QByteArray out;
    for (const char* line : lines)
        out += QByteArray(line) + "\r\n";
    return out;
}

inline QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The refused write of the file at path, as the persistence layer reports it.
inline bool IsWriteErrorFor(const AppError& error, const QString& path)
{
    return error.ErrorKind() == AppError::Kind::CannotWrite && error.Path() == path.toStdString();
}

// A fresh folder per test.
class TempFolderTest : public ::testing::Test
{
protected:
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }
    QString PathOf(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir m_dir;
};
