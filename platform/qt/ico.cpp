#include "ico.h"

#include <cstdint>

namespace platform::qt {

namespace {

std::uint32_t Read(std::span<const unsigned char> data, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | data[at + i];
    return value;
}

}  // namespace

QImage DecodeIco(std::span<const unsigned char> ico)
{
    if (ico.size() < 6 || Read(ico, 0, 2) != 0 || Read(ico, 2, 2) != 1)
        return {};
    const std::size_t count = Read(ico, 4, 2);
    if (ico.size() < 6 + 16 * count)
        return {};

    // The entry with the most pixels.
    std::size_t best = count;
    std::uint32_t bestPixels = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t width = ico[6 + 16 * i] ? ico[6 + 16 * i] : 256;
        const std::uint32_t height = ico[7 + 16 * i] ? ico[7 + 16 * i] : 256;
        if (width * height > bestPixels)
            best = i, bestPixels = width * height;
    }
    if (best == count)
        return {};
    const std::size_t size = Read(ico, 6 + 16 * best + 8, 4);
    const std::size_t offset = Read(ico, 6 + 16 * best + 12, 4);
    if (size < 40 || offset > ico.size() || size > ico.size() - offset)
        return {};
    const auto bitmap = ico.subspan(offset, size);

    // A BITMAPINFOHEADER, twice as high as the icon: colours, then the mask.
    const std::size_t header = Read(bitmap, 0, 4);
    const int width = static_cast<int>(Read(bitmap, 4, 4));
    const int height = static_cast<int>(Read(bitmap, 8, 4)) / 2;
    const int bits = static_cast<int>(Read(bitmap, 14, 2));
    if (header < 40 || width <= 0 || height <= 0 || width > 256 || height > 256 || Read(bitmap, 16, 4) != 0 ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 32))
        return {};
    const std::size_t colours = bits <= 8 ? (Read(bitmap, 32, 4) ? Read(bitmap, 32, 4) : 1u << bits) : 0;
    const std::size_t palette = header;
    const std::size_t pixels = palette + 4 * colours;
    const std::size_t stride = ((width * bits + 31) / 32) * 4;
    const std::size_t maskStride = ((width + 31) / 32) * 4;
    const std::size_t mask = pixels + stride * height;
    if (mask + maskStride * height > bitmap.size())
        return {};

    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const std::size_t row = pixels + stride * (height - 1 - y);  // bottom-up
        const std::size_t maskRow = mask + maskStride * (height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb colour;
            if (bits == 32) {
                const std::size_t at = row + 4 * x;
                colour = qRgba(bitmap[at + 2], bitmap[at + 1], bitmap[at], bitmap[at + 3]);
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                const unsigned index = (bitmap[row + bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                if (index >= colours)
                    return {};
                const std::size_t at = palette + 4 * index;
                colour = qRgb(bitmap[at + 2], bitmap[at + 1], bitmap[at]);
            }
            const bool transparent = (bitmap[maskRow + x / 8] >> (7 - x % 8)) & 1;
            out[x] = transparent ? qRgba(0, 0, 0, 0) : colour;
        }
    }
    return image;
}

}  // namespace platform::qt
