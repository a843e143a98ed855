#include "toolkit/encoding.h"
#include "qt_text_p.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr const char* kCodePage = "windows-1251";

bool IsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}
} // namespace

std::string FromQt(const QString& text) {
    QStringEncoder encoder(kCodePage);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return std::string(bytes.constData(), bytes.size());
    // The codec substitutes 0x1A, which would end a text file: use "?" per character instead.
    std::string out;
    out.reserve(text.size());
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        QString one(*it);
        if (it->isHighSurrogate() && it + 1 != text.cend()) {
            ++it;
            one += *it;
        }
        QStringEncoder single(kCodePage);
        QByteArray b = single.encode(one);
        if (single.hasError() || b.isEmpty())
            out += '?';
        else
            out.append(b.constData(), b.size());
    }
    return out;
}

QString ToQt(std::string_view ansi) {
    if (IsAscii(ansi))
        return QString::fromLatin1(ansi.data(), qsizetype(ansi.size()));
    QStringDecoder decoder(kCodePage);
    return decoder.decode(QByteArrayView(ansi.data(), qsizetype(ansi.size())));
}

std::string Utf8ToAnsi(std::string_view utf8) {
    if (IsAscii(utf8))
        return std::string(utf8);
    return FromQt(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

std::string AnsiToUtf8(std::string_view ansi) {
    if (IsAscii(ansi))
        return std::string(ansi);
    QByteArray b = ToQt(ansi).toUtf8();
    return std::string(b.constData(), b.size());
}

char32_t FirstCharOutsideAnsi(std::string_view utf8) {
    if (IsAscii(utf8))
        return 0;
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    // One pass for the usual text; the character is looked for only when the text lost one.
    // A round trip also catches a character the codec would give as a look-alike.
    auto carried = [](const QString& s) {
        QStringEncoder encoder(kCodePage);
        const QByteArray bytes = encoder.encode(s);
        return !encoder.hasError() && ToQt(std::string_view(bytes.constData(), bytes.size())) == s;
    };
    if (carried(text))
        return 0;
    for (char32_t c : text.toUcs4())
        if (!carried(QString::fromUcs4(&c, 1)))
            return c;
    return 0;
}

std::vector<std::string> Utf8TextLines(std::string_view all) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < all.size()) {
        size_t nl = all.find('\n', pos);
        if (nl == std::string_view::npos)
            nl = all.size();
        std::string_view line = all.substr(pos, nl - pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(Utf8ToAnsi(line));
        pos = nl + 1;
    }
    return lines;
}
