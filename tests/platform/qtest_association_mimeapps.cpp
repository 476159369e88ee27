// Edits of mimeapps.list: our line goes in and out, every other byte of the user's file stays.

#include "platform/AssociationMimeApps.h"

#include <QTest>

namespace {
const QByteArray kType = "application/x-sorvat-settings";
const QByteArray kId = "sorvat-open.desktop";
} // namespace

class TestMimeApps : public QObject
{
    Q_OBJECT

private slots:
    void setDefault_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("no file") << QByteArray() << QByteArray("[Default Applications]\n" + kType + "=" + kId + ";\n");
        QTest::newRow("other groups, last line open")
            << QByteArray("[Added Associations]\ntext/plain=a.desktop;")
            << QByteArray("[Added Associations]\ntext/plain=a.desktop;\n[Default Applications]\n" + kType + "=" + kId +
                          ";\n");
        QTest::newRow("into the group, before its blank line")
            << QByteArray("[Default Applications]\n# c\ntext/plain=a.desktop;\n\n[Added Associations]\nx/y=b;\n")
            << QByteArray("[Default Applications]\n# c\ntext/plain=a.desktop;\n" + kType + "=" + kId +
                          ";\n\n[Added Associations]\nx/y=b;\n");
        QTest::newRow("foreign default replaced, spaces around '='")
            << QByteArray("[Default Applications]\n" + kType + " = other.desktop;mine.desktop;\nz/z=c;\n")
            << QByteArray("[Default Applications]\n" + kType + "=" + kId + ";\nz/z=c;\n");
        QTest::newRow("repeated key and group keep no old default")
            << QByteArray("[Default Applications]\n" + kType + "=a;\n" + kType + "=b;\n[X]\n" + kType +
                          "=keep;\n[Default Applications]\n" + kType + "=c;\nq/q=d;\n")
            << QByteArray("[Default Applications]\n" + kType + "=" + kId + ";\n[X]\n" + kType +
                          "=keep;\n[Default Applications]\nq/q=d;\n");
        QTest::newRow("CR LF file") << QByteArray("[Default Applications]\r\ntext/plain=a;\r\n")
                                    << QByteArray("[Default Applications]\r\ntext/plain=a;\r\n" + kType + "=" + kId +
                                                  ";\r\n");
        QTest::newRow("a similar type is another key")
            << QByteArray("[Default Applications]\n" + kType + "-old=a;\n")
            << QByteArray("[Default Applications]\n" + kType + "-old=a;\n" + kType + "=" + kId + ";\n");
    }

    void setDefault()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QCOMPARE(MimeAppsList::SetDefault(before, kType, kId), after);
    }

    void removeDefault_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("ours alone: key and group go")
            << QByteArray("[Added Associations]\nx/y=b;\n[Default Applications]\n" + kType + "=" + kId + ";\n")
            << QByteArray("[Added Associations]\nx/y=b;\n");
        QTest::newRow("others stay in our list")
            << QByteArray("[Default Applications]\n" + kType + "=" + kId + ";other.desktop;\n")
            << QByteArray("[Default Applications]\n" + kType + "=other.desktop;\n");
        QTest::newRow("a foreign default is not ours to remove")
            << QByteArray("[Default Applications]\n" + kType + "=other.desktop;\n")
            << QByteArray("[Default Applications]\n" + kType + "=other.desktop;\n");
        QTest::newRow("other groups are not ours") << QByteArray("[Added Associations]\n" + kType + "=" + kId + ";\n")
                                                   << QByteArray("[Added Associations]\n" + kType + "=" + kId + ";\n");
        QTest::newRow("a group with a comment keeps its header")
            << QByteArray("[Default Applications]\n# mine\n" + kType + "=" + kId + ";\r\n")
            << QByteArray("[Default Applications]\n# mine\n");
        QTest::newRow("bytes that are not UTF-8 stay")
            << QByteArray("# caf\xe9\n[Default Applications]\n" + kType + "=" + kId + ";\nx/\xff=\xfe;")
            << QByteArray("# caf\xe9\n[Default Applications]\nx/\xff=\xfe;");
    }

    void removeDefault()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QCOMPARE(MimeAppsList::RemoveDefault(before, kType, kId), after);
    }

    void setThenRemoveGivesTheFileBack_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("other group") << QByteArray("[Added Associations]\nx/y=b;\n");
        QTest::newRow("our group with others") << QByteArray("[Default Applications]\nx/y=b;\n\n# end\n");
        QTest::newRow("CR LF") << QByteArray("\r\n[Default Applications]\r\nx/y=b;\r\n");
    }

    void setThenRemoveGivesTheFileBack()
    {
        QFETCH(QByteArray, content);
        const QByteArray set = MimeAppsList::SetDefault(content, kType, kId);
        QVERIFY(set != content);
        QCOMPARE(MimeAppsList::RemoveDefault(set, kType, kId), content);
    }
};

QTEST_GUILESS_MAIN(TestMimeApps)
#include "qtest_association_mimeapps.moc"
