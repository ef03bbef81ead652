#pragma once
// Drawing helpers shared by the station's artwork.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace kalvora::art {

inline constexpr const char* kGothic = "IPAGothic";
inline constexpr const char* kPGothic = "IPAPGothic";
inline constexpr const char* kMincho = "IPAMincho";

QFont Font(const char* family, qreal pixelSize);

// A picture of the station: 24-bit RGB, as the station's reader wants it.
QImage NewPicture(int width, int height, QColor fill = Qt::black);

// The outline of a text with its baseline at (0, 0).
QPainterPath TextPath(const QString& text, const QFont& font);

// Scales and moves a path so that its outline box is `height` tall and centred on `centre`.
QPainterPath FitHeight(const QPainterPath& path, qreal height, QPointF centre);

// Fills the path and strokes it with the same brush: IPA faces have no bold.
void FillBold(QPainter& p, const QPainterPath& path, const QBrush& brush, qreal weight);

QLinearGradient Vertical(qreal top, qreal bottom, QColor from, QColor to);

// Text centred in a box, with a soft shadow under it.
void ShadowText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                QColor colour, QColor shadow, qreal weight = 0, int flags = Qt::AlignCenter);

}  // namespace kalvora::art
