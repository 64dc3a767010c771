/*
 * Paints the pictures in code at each call, so no image file is needed; the two connection
 * pictures share one drawing routine and differ only in body colour and in the bar across them.
 */
#include "shell/Immagini.h"

#include <QPainter>

namespace {
QPixmap telefono(const QColor& colore, bool barrato)
{
    QPixmap p(24, 24);
    // A new pixmap's pixels are undefined until filled, so this must come before any painting.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(colore);
    g.drawRoundedRect(QRectF(3, 7, 18, 12), 3, 3);
    g.drawRect(QRectF(8, 4, 8, 4));
    if (barrato) {
        g.setPen(QPen(QColor(0xC0, 0, 0), 2.5));
        g.drawLine(3, 21, 21, 3);
    }
    return p;
}
}  // namespace

QPixmap Immagine_Logo()
{
    QPixmap p(132, 40);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x1F, 0x3A, 0x68));
    g.drawRoundedRect(QRectF(0, 0, 132, 40), 6, 6);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    // A size in pixels, not points, keeps the text in proportion to the fixed box.
    f.setPixelSize(18);
    g.setFont(f);
    g.drawText(QRect(0, 0, 132, 40), Qt::AlignCenter, QStringLiteral("TRAVINEL"));
    return p;
}

QPixmap Immagine_Connesso() { return telefono(QColor(0x30, 0xA0, 0x40), false); }
QPixmap Immagine_NonConnesso() { return telefono(QColor(0xB0, 0xB0, 0xB0), true); }
