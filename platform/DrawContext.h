// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Geometry.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

struct TPen {
    QColor color = Qt::black;
    int width = 1;
};

struct TBrush {
    QColor color = Qt::white;
};

enum class TextAlign { Left, Center, Right };

inline QRect ToQRect(const TRect& rect)
{
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

// Draws into the window's backing image with the board's pixel conventions:
// a rectangle covers left <= x < right with its outer ring in the pen and its
// inside in the brush; a line covers its start and not its end; an ellipse is a
// disc within its bounding box; text sits on a transparent background. Every
// figure lands on whole logical pixels, so it stays sharp at any device pixel ratio.
class DrawContext {
public:
    using TouchedHandler = std::function<void(const QRect&)>;

    DrawContext(QImage& target, int pixelsPerInchY, TouchedHandler touched);

    TPen SelectPen(const TPen& pen);
    TBrush SelectBrush(const TBrush& brush);
    QFont SelectFont(const QFont& font);
    void SelectStockFont() { SelectFont(SystemFont()); }
    void SetTextColor(const QColor& color) { textColor = color; }
    // text never fills its rectangle; the only background mode the board uses
    void SetBkModeTransparent() {}

    void Rectangle(const TRect& rect);
    void Ellipse(const TRect& rect);
    void Line(TPoint from, TPoint to);
    void DrawText(const QString& text, const TRect& rect, TextAlign align);
    // Draws text as DrawText does, in the largest size of the selected font, down to
    // smallestPixelSize, whose ink lies within room; of text that still reaches
    // beyond room, nothing outside it is painted. The selected font stays.
    void DrawTextWithin(const QString& text, const TRect& rect, TextAlign align, const TRect& room,
                        int smallestPixelSize);
    void BitBlt(TPoint at, const QImage& image);

    int PixelsPerInchY() const { return pixelsPerInch; }
    // the board's standard font, a bold face whose line fits a 14-pixel row
    static const QFont& SystemFont();

private:
    // where text in that font lands by DrawText's placing: its baseline's start and its ink
    struct TextPlace {
        QPoint baseline;
        QRect ink;
        QRect line;
    };
    static TextPlace PlaceText(const QString& text, const TRect& rect, TextAlign align, const QFont& inFont);
    void Paint(const QString& text, const TextPlace& place, const QFont& inFont, const QRect& clip);
    void Fill(const QRect& rect, const QColor& color);
    void Touched(const QRect& rect) const;

    QImage& image;
    int pixelsPerInch;
    TouchedHandler touchedHandler;
    TPen pen;
    TBrush brush;
    QFont font;
    QColor textColor = Qt::black;
};

// Selects a pen and a brush for the figures of one scope and selects the
// previous ones back when it ends.
class SelectedPenAndBrush {
public:
    SelectedPenAndBrush(DrawContext& context, const TPen& pen, const TBrush& brush)
        : dc(context), previousPen(dc.SelectPen(pen)), previousBrush(dc.SelectBrush(brush))
    {
    }
    ~SelectedPenAndBrush()
    {
        dc.SelectBrush(previousBrush);
        dc.SelectPen(previousPen);
    }
    SelectedPenAndBrush(const SelectedPenAndBrush&) = delete;
    SelectedPenAndBrush& operator=(const SelectedPenAndBrush&) = delete;

private:
    DrawContext& dc;
    TPen previousPen;
    TBrush previousBrush;
};
