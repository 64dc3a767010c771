#pragma once
// The pictures of the frame: the logo and the two connection pictures (the port window holds them too).

#include <QPixmap>

QPixmap Immagine_Logo();
QPixmap Immagine_Connesso();     // a panel session is up
QPixmap Immagine_NonConnesso();
