#pragma once
// The status panel `PMessaggi` of the window on screen, as the link writes it: caption and colours apart. The
// link tells (link/Notizie.h), the shell writes: nothing happens when no window is on screen or it has no
// status panel.

#include <QColor>
#include <QString>

inline const QColor kTestoRosso = QColor(255, 0, 0);
inline const QColor kTestoBlu = QColor(0, 0, 255);

void Pannello_Testo(const QString& testo);        // the colours stay
void Pannello_Messaggio(const QString& testo);    // in the panel's own colour
void Pannello_Colore(const QColor& testo);        // the caption stays
void Pannello_Sfondo(const QColor& sfondo);
