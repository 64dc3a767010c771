#pragma once
// The status panel of a small dialog: `PMessaggi` with the connection picture `PctConn` inside it, as on the
// full-size windows. The picture starts with the state of the session.

class QBoxLayout;
class QLabel;
class QWidget;
class EtichettaCliccabile;

struct PannelloDialogo {
    QLabel* PMessaggi = nullptr;
    EtichettaCliccabile* PctConn = nullptr;
};

// Makes the panel in `dialogo` and adds it at the end of `layout`.
PannelloDialogo Crea_PannelloDialogo(QWidget* dialogo, QBoxLayout* layout);
// Whether a panel session is up (a connected installation).
bool Sessione_Attiva();
