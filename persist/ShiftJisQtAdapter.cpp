// Temporary: Qt's converter behind the Shift-JIS interface until the table-driven converter lands.
#include "ShiftJis.h"

#include <QStringDecoder>
#include <QStringEncoder>

std::string DecodeShiftJis(std::string_view bytes)
{
    QStringDecoder decoder("Shift_JIS", QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return text.toStdString();
}

std::optional<std::string> EncodeShiftJis(std::string_view utf8)
{
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    QStringEncoder encoder("Shift_JIS", QStringConverter::Flag::Stateless);
    QStringDecoder decoder("Shift_JIS", QStringConverter::Flag::Stateless);
    const QByteArray encoded = encoder.encode(text);
    if (encoder.hasError() || decoder.decode(encoded) != text)
        return std::nullopt;
    return encoded.toStdString();
}
