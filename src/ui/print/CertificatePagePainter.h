#pragma once
// Draws a composed certificate page with QPainter.
#include <QFont>

#include "core/print/CertificatePage.h"

class QPainter;

namespace kalvora {

// The font of one item: the face, its em height in pixels and, when the page
// asks for one, the average width it is stretched to on the painter's device.
QFont CertificateItemFont(const PageTextItem& item, QPainter& painter);

void PaintCertificatePage(QPainter& painter, const CertificatePage& page);

}  // namespace kalvora
