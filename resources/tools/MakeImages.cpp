// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the board's five images and the icon, the program's windows' and the desktop's,
// at every size the desktop asks for, pixel by pixel, so that the files under resources/images can be
// made again from this source alone.
//   make_images --write DIR   writes the PNG files into DIR
//   make_images --check DIR   exits 1 unless the files in DIR hold these pixels

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace {

const QColor BLACK(0, 0, 0);
const QColor WHITE(255, 255, 255);
const QColor GREY(128, 128, 128);
const QColor LIGHT_GREY(192, 192, 192);
const QColor SHADOW(160, 160, 164);
const QColor LIGHT_CYAN(0, 255, 255);

// the sizes of the hicolor theme the desktop asks for; the install rules and the resource
// file name the same files
const int DESKTOP_ICON_SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256};

using Shape = std::function<bool(int x, int y)>;

// a rectangle x0..x1, y0..y1 (inclusive) with corners rounded by radius
Shape RoundedSquare(int x0, int y0, int x1, int y1, int radius)
{
    return [=](int x, int y) {
        if (x < x0 || x > x1 || y < y0 || y > y1)
            return false;
        const int cx = x < x0 + radius ? x0 + radius : x > x1 - radius ? x1 - radius : x;
        const int cy = y < y0 + radius ? y0 + radius : y > y1 - radius ? y1 - radius : y;
        const int dx = x - cx;
        const int dy = y - cy;
        return dx * dx + dy * dy <= radius * radius;
    };
}

// the pixels of the square x0, y0 of side size whose centres lie within its inscribed circle
Shape Disc(int x0, int y0, int size)
{
    return [=](int x, int y) {
        // in half pixels, so that the centre of an even-sized disc is exact
        const int dx = 2 * (x - x0) - (size - 1);
        const int dy = 2 * (y - y0) - (size - 1);
        return dx * dx + dy * dy <= size * size;
    };
}

// the shape filled with inside, and its pixels nearer than outline to its edge in black
void PaintOutlined(QImage& image, const Shape& shape, const Shape& inner, const QColor& inside)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (shape(x, y))
                image.setPixelColor(x, y, inner(x, y) ? inside : BLACK);
}

QImage Die(const QColor& face)
{
    QImage image(46, 46, QImage::Format_RGB32);
    image.fill(WHITE);
    // the shadow strip lies 4 pixels left of and below the face, which covers the rest of it
    PaintOutlined(image, RoundedSquare(0, 4, 41, 45, 6), RoundedSquare(1, 5, 40, 44, 5), SHADOW);
    PaintOutlined(image, RoundedSquare(4, 0, 45, 41, 6), RoundedSquare(6, 2, 43, 39, 4), face);
    return image;
}

void Ring(QImage& image, QRect rect, const QColor& color)
{
    for (int x = rect.left(); x <= rect.right(); ++x) {
        image.setPixelColor(x, rect.top(), color);
        image.setPixelColor(x, rect.bottom(), color);
    }
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        image.setPixelColor(rect.left(), y, color);
        image.setPixelColor(rect.right(), y, color);
    }
}

// a face with a two-pixel bevel, light at the top and left, dark at the bottom and right
void Bevelled(QImage& image, QRect rect, const QColor& light, const QColor& face, const QColor& dark)
{
    const int w = rect.width();
    const int h = rect.height();
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            QColor color = face;
            if ((j < 2 && i < h - j) || (i < 2 && j < w - i))
                color = light;
            else if (i >= h - 2 || j >= w - 2)
                color = dark;
            image.setPixelColor(rect.left() + j, rect.top() + i, color);
        }
}

QImage GameButton(const QColor& face, const QColor& dark)
{
    QImage image(125, 39, QImage::Format_RGB32);
    image.fill(WHITE);
    QRect button(2, 0, 123, 39);
    Ring(image, button, BLACK);
    Ring(image, button.adjusted(1, 1, -1, -1), LIGHT_GREY);
    Ring(image, button.adjusted(2, 2, -2, -2), BLACK);
    Bevelled(image, button.adjusted(3, 3, -3, -3), LIGHT_GREY, face, dark);
    return image;
}

void Block(QImage& image, int x, int y, int w, int h, const QColor& color)
{
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j)
            image.setPixelColor(x + j, y + i, color);
}

QImage OkButton()
{
    QImage image(69, 43, QImage::Format_RGB32);
    const QRect button(0, 0, 69, 43);
    Ring(image, button, BLACK);
    Ring(image, button.adjusted(1, 1, -1, -1), WHITE);
    Bevelled(image, button.adjusted(2, 2, -2, -2), WHITE, LIGHT_GREY, GREY);
    // the letters, 15 pixels high with 2-pixel strokes, centred on the face
    const int top = 14;
    const int o = 21;
    PaintOutlined(image, RoundedSquare(o, top, o + 11, top + 14, 4), RoundedSquare(o + 2, top + 2, o + 9, top + 12, 2),
                  LIGHT_GREY);
    const int k = o + 16;
    Block(image, k, top, 2, 15, BLACK);
    for (int i = 0; i < 8; ++i) {
        Block(image, k + 2 + i, top + 7 - i, 2, 1, BLACK);
        Block(image, k + 2 + i, top + 7 + i, 2, 1, BLACK);
    }
    return image;
}

// The die showing five, the icon of the program's windows and of its desktop entry: drawn for
// each size, so that its outline, shadow and pips land on whole pixels, and on a transparent
// ground.
QImage DesktopIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // at least two pixels, so that the shadow shows grey inside its outline
    const int shadow = std::max(2, (size * 4 + 23) / 46);
    const int outline = std::max(1, size / 32);
    const int radius = std::max(2, size * 6 / 46);
    const int far = size - 1;
    PaintOutlined(image, RoundedSquare(0, shadow, far - shadow, far, radius),
                  RoundedSquare(outline, shadow + outline, far - shadow - outline, far - outline, radius - outline),
                  SHADOW);
    PaintOutlined(image, RoundedSquare(shadow, 0, far, far - shadow, radius),
                  RoundedSquare(shadow + outline, outline, far - outline, far - shadow - outline, radius - outline),
                  WHITE);
    // pips on the quarter lines of the face
    const int face = size - shadow;
    const int pip = std::max(2, (face + 3) / 6);
    // the top left of a pip centred on the face's quarter line, to the nearest pixel
    const auto corner = [&](int faceStart, int quarter) { return faceStart + (2 * face * quarter - 4 * pip + 4) / 8; };
    const int quarters[5][2] = {{1, 1}, {3, 1}, {2, 2}, {1, 3}, {3, 3}};
    for (const auto& [across, down] : quarters) {
        const int x = corner(shadow, across);
        const int y = corner(0, down);
        const Shape disc = Disc(x, y, pip);
        PaintOutlined(image, disc, disc, BLACK);
    }
    return image;
}

std::map<QString, QImage> AllImages()
{
    std::map<QString, QImage> images{
        {QStringLiteral("die.png"), Die(WHITE)},
        {QStringLiteral("die_held.png"), Die(LIGHT_CYAN)},
        {QStringLiteral("die_held_dark.png"), Die(BLACK)},
        {QStringLiteral("roll_button.png"), GameButton(QColor(255, 255, 0), QColor(128, 128, 0))},
        {QStringLiteral("end_button.png"), GameButton(QColor(0, 255, 0), QColor(0, 128, 0))},
        {QStringLiteral("ok_button.png"), OkButton()},
    };
    for (const int size : DESKTOP_ICON_SIZES)
        images.emplace(QStringLiteral("icon_%1.png").arg(size), DesktopIcon(size));
    return images;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s --write|--check DIR\n", argv[0]);
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString dir = QString::fromLocal8Bit(argv[2]);
    int differing = 0;
    for (const auto& [name, image] : AllImages()) {
        const QString path = dir + u'/' + name;
        if (mode == u"--write") {
            if (!image.save(path, "PNG"))
                return 1;
        } else if (QImage(path).convertToFormat(image.format()) != image) {
            std::fprintf(stderr, "%s differs from what its drawing code makes\n", qPrintable(path));
            ++differing;
        }
    }
    return differing == 0 ? 0 : 1;
}
