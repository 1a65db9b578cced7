/*
 * Keeps file names lossless between raw bytes and QString: ASCII and valid UTF-8 sequences become
 * their characters, and any other byte 0x80..0xFF becomes a lone unit U+DC80..U+DCFF. toBytes
 * turns those units back into their bytes and everything else into UTF-8. hasRawBytes, toUrl and
 * displayName find the same units through isEscapedByte.
 */
#include "filename.h"

#include "utf8sequence.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00; // a raw byte b (0x80..0xFF) is kept as U+DC00 + b

bool isEscapedByte(const QString &text, qsizetype index)
{
    const char16_t unit = text[index].unicode();
    if (unit < kEscapeBase + 0x80 || unit > kEscapeBase + 0xFF)
        return false;
    return index == 0 || !text[index - 1].isHighSurrogate(); // else it is the second half of a pair
}

} // namespace

QString FileName::fromBytes(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    // A byte that is not part of a valid sequence, such as 0xE9 with no continuation byte after
    // it, becomes U+DCE9.
    for (qsizetype i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            name.append(QChar(byte));
            ++i;
        } else if (const qsizetype length = Utf8Sequence::lengthAt(bytes, i)) {
            const char32_t point = Utf8Sequence::codePoint(bytes.sliced(i, length));
            if (QChar::requiresSurrogates(point)) {
                name.append(QChar(QChar::highSurrogate(point)));
                name.append(QChar(QChar::lowSurrogate(point)));
            } else {
                name.append(QChar(char16_t(point)));
            }
            i += length;
        } else {
            name.append(QChar(char16_t(kEscapeBase + byte)));
            ++i;
        }
    }
    return name;
}

QByteArray FileName::toBytes(const QString &name)
{
    // With no escaped byte the name is ordinary text, and plain UTF-8 gives its bytes.
    if (!hasRawBytes(name))
        return name.toUtf8();
    QByteArray bytes;
    bytes.reserve(name.size() * 3);
    qsizetype runStart = 0;
    const auto appendRun = [&](qsizetype end) {
        bytes.append(QStringView(name).sliced(runStart, end - runStart).toUtf8());
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isEscapedByte(name, i))
            continue;
        // The characters since the last escaped byte go out as UTF-8 before the byte is written.
        // For example, U+DCE9 minus 0xDC00 gives 0xE9.
        appendRun(i);
        bytes.append(char(name[i].unicode() - kEscapeBase));
        runStart = i + 1;
    }
    // The characters after the last escaped byte.
    appendRun(name.size());
    return bytes;
}

bool FileName::hasRawBytes(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isEscapedByte(name, i))
            return true;
    return false;
}

QUrl FileName::toUrl(const QString &path)
{
    if (!hasRawBytes(path))
        return QUrl::fromLocalFile(path);
    // The raw bytes are percent-encoded, with '/' kept, because QUrl::fromLocalFile would encode
    // the escape units as UTF-8.
    return QUrl::fromEncoded("file://" + toBytes(path).toPercentEncoding("/"));
}

QString FileName::displayName(const QString &name)
{
    QString shown = name;
    // The check reads name, not shown, so a replaced character cannot change how the units after
    // it are judged; both strings have the same length.
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (isEscapedByte(name, i))
            shown[i] = QChar::ReplacementCharacter;
    return shown;
}
