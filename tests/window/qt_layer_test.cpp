// The Qt backend's pieces that need no window: the code page mapping and
// the icon decoder.
#include "cp1252.h"
#include "ico.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using platform::qt::FromQString;
using platform::qt::ToQString;

TEST(CodePage1252, EveryCodeRoundTripsAndMapsWhereWindowsPutsIt)
{
    std::string all;
    for (int code = 0; code < 256; ++code)
        all += static_cast<char>(code);
    const QString text = ToQString(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(FromQString(text), all);

    const std::pair<int, char16_t> samples[] = {
        {0x41, u'A'},
        {0x80, u'\u20AC'},
        {0x81, u'\u0081'},
        {0x8D, u'\u008D'},
        {0x8F, u'\u008F'},
        {0x90, u'\u0090'},
        {0x9D, u'\u009D'},
        {0x9F, u'\u0178'},
        {0xBA, u'\u00BA'},
        {0xFF, u'\u00FF'},
    };
    for (const auto& [code, unicode] : samples)
        EXPECT_EQ(text[code].unicode(), unicode) << code;
}

TEST(CodePage1252, CharactersOutsideBecomeOneQuestionMarkEach)
{
    EXPECT_EQ(FromQString(QString::fromUtf8("a\u4E2Db\u0080c\U0001F600d")), "a?b?c?d");
    EXPECT_EQ(FromQString(QString(QChar(0xD800))), "?");
}

TEST(CodePage1252, DecomposedCharactersComposeFirst)
{
    const std::pair<const char*, std::string> cases[] = {
        {"e\u0301", "\xE9"},  // combining acute
        {"a\u0300", "\xE0"},  // combining grave, the first combining mark
        {"N\u0303and\u00FA",
            "\xD1"
            "and\xFA"},  // combining tilde, beside a composed one
        {"a\u0308\u0301", "\xE4?"},  // composes as far as the code page goes
        {"q\u0301", "q?"},  // no composed form: the mark stays unknown
    };
    for (const auto& [utf8, bytes] : cases)
        EXPECT_EQ(FromQString(QString::fromUtf8(utf8)), bytes) << utf8;
}

TEST(Icon, DecodesLikeThePngOfTheSamePictureAndRefusesBrokenFiles)
{
    QFile file(RESOURCES_DIR "/brenvik-quilmera.ico");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const std::span<const unsigned char> ico(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());

    const QImage decoded = platform::qt::DecodeIco(ico);
    const QImage expected = QImage(RESOURCES_DIR "/brenvik-quilmera.png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(decoded.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb a = decoded.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            ASSERT_TRUE(qAlpha(a) == qAlpha(b) && (qAlpha(a) == 0 || a == b)) << x << "," << y;
        }

    for (std::size_t size : {0, 5, 21, 22, 61, 500, static_cast<int>(ico.size()) - 1})
        EXPECT_TRUE(platform::qt::DecodeIco(ico.first(size)).isNull()) << size;
}
